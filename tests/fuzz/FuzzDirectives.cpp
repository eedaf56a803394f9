// The preferences store and the colour list reader on hostile bytes: any
// file must load, answer lookups and save again without a crash, and what is
// saved must load back to the same directives.
#include "app/GlobalsModule.h"
#include "app/prefsModule.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

QTemporaryDir* home;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    home = new QTemporaryDir;
    qputenv("XDG_CONFIG_HOME", home->path().toLocal8Bit());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = prefsModule::preferencesFolder() + "/fuzz.txt";
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return 0;
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    prefsModule::gPrefString = {nullptr};
    if (!prefsModule::pLoadThePreferencesFile("fuzz.txt"))
        std::abort();
    const int count = int(prefsModule::gPrefString.size());
    for (int i = 1; i < count; ++i) {
        const QString key = prefsModule::gPrefString[i]->name;
        prefsModule::pGetDirective(key, prefsModule::pDirectiveCount(key));
        prefsModule::decodeLineBreaks(prefsModule::gPrefString[i]->text);
    }
    if (count > 1) {
        // A key's list given back to it changes nothing.
        const QString key = prefsModule::gPrefString[1]->name;
        const QStringList values = prefsModule::pGetAll(key);
        if (values.size() != prefsModule::pDirectiveCount(key))
            std::abort();
        prefsModule::pSetAll(key, values);
        if (prefsModule::gPrefString.size() != count || prefsModule::pGetAll(key) != values)
            std::abort();
    }
    GlobalsModule::buildColorList(prefsModule::pGetDirective("colorlist"));
    if (!prefsModule::pSaveThePreferencesFile("fuzz.txt"))
        std::abort();
    prefsModule::gPrefString = {nullptr};
    prefsModule::pLoadThePreferencesFile("fuzz.txt");
    if (prefsModule::gPrefString.size() != count)
        std::abort();
    return 0;
}
