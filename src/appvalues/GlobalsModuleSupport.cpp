/*
 * Finds the program's files below its support folder, tells whether parts of that folder are
 * missing, compares the last run's version with the running one and picks the built-in template
 * text. Every location goes through returnSupportFileLocation, which only works out paths and
 * creates nothing.
 */
#include "appvalues/GlobalsModuleAppValues.h"

#include "appvalues/Resources.h"
#include "appvalues/gorvLibrary.h"
#include "framework/TextFunctions.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace GlobalsModule {

namespace {

QString child(const QString& folder, const QString& name)
{
    return folder + QLatin1Char('/') + name;
}

// The nested names: the parent location and the child's own name.
struct NestedName
{
    const char* name;
    const char* parent;
    const char* child;
};

// No parent here is itself a nested name, so the lookup of a parent recurses just one level.
constexpr NestedName nestedNames[] = {
    {"Default Template", "templates", "Default Template"},
    {"Unused Scripts", "Scripts", "Unused Scripts"},
    {"qllightmanual_html", "Documentation", "qllightmanual_html"},
    {"qlscripting_html", "Documentation", "qlscripting_html"},
    {"Quillet Light Manual.pdf", "Documentation", "Quillet Light Manual.pdf"},
    {"Quillet Scripting Manual.pdf", "Documentation", "Quillet Scripting Manual.pdf"},
    {"EnglishUS", "Dictionaries", "EnglishUS.txt"},
    {"EnglishUSdx", "Dictionaries", "EnglishUSdx.txt"},
    {"userdictionary.txt", "Dictionaries", "userdictionary.txt"},
};

// A field counts up to its first non-digit: "2b3" gives 2, and a field without leading digits
// gives 0.
int versionField(const QString& version, int index)
{
    const QString field = NthField(version, QStringLiteral("."), index).trimmed();
    qsizetype digits = 0;
    while (digits < field.size() && field[digits].isDigit())
        ++digits;
    return field.left(digits).toInt();
}

} // namespace

QString returnSupportFileLocation(const QString& name)
{
    const QString support =
        child(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
              gorvLibrary::returnAppName());
    // Without the support folder every name gives that folder's path, so a caller must still check
    // that the result exists.
    if (name.isEmpty() || !QFileInfo(support).isDir())
        return support;
    for (const NestedName& nested : nestedNames) {
        if (!TextEquals(name, QString::fromUtf8(nested.name)))
            continue;
        const QString parent = returnSupportFileLocation(QString::fromUtf8(nested.parent));
        // When the parent is missing, its own path is the answer, not the child's.
        return QFileInfo::exists(parent) ? child(parent, QString::fromUtf8(nested.child)) : parent;
    }
    return child(support, name);
}

bool isMissingSupport()
{
    // The empty name stands for the support folder itself.
    const char* const items[] = {"",          "Documentation", "Dictionaries", "HTML Templates",
                                 "templates", "Glossaries",    "Scripts"};
    for (const char* item : items) {
        if (!QFileInfo::exists(returnSupportFileLocation(QString::fromUtf8(item))))
            return true;
    }
    return false;
}

bool isNewerVersion(const QString& lastRun, int major, int minor, int bug)
{
    const int last[] = {versionField(lastRun, 1), versionField(lastRun, 2),
                        versionField(lastRun, 3)};
    const int running[] = {major, minor, bug};
    for (int i = 0; i < 3; ++i) {
        // The first differing field decides: last run 1.5.2 against running 1.6.0 stops at 5 < 6
        // and answers true. Equal versions answer false.
        if (last[i] != running[i])
            return last[i] < running[i];
    }
    return false;
}

bool isNewerVersion()
{
    return isNewerVersion(gLastRunVersion, QUILLET_VERSION_MAJOR, QUILLET_VERSION_MINOR,
                          QUILLET_VERSION_PATCH);
}

QString returnDefaultTemplate(const QString& kind)
{
    return TextEquals(kind, QStringLiteral("TOC Template")) ? defaulttoc() : defaultdoc();
}

} // namespace GlobalsModule
