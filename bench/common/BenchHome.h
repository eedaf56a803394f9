#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

// A private home for fresh processes of the program: HOME, the XDG folders
// and the offscreen platform, as a test has them.
class BenchHome
{
public:
    BenchHome();

    QString filePath(const QString& name) const { return m_dir.filePath(name); }
    const QProcessEnvironment& environment() const { return m_env; }

private:
    QTemporaryDir m_dir;
    QProcessEnvironment m_env;
};
