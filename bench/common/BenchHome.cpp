/*
 * Builds the environment for child processes, with their home and XDG folders inside a temporary
 * folder.
 */
#include "BenchHome.h"

#include <QDir>
#include <QFile>

BenchHome::BenchHome() : m_env(QProcessEnvironment::systemEnvironment())
{
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        m_env.insert(name, m_dir.filePath(name));
    const QString runtime = m_dir.filePath("runtime");
    QDir().mkpath(runtime);
    // The XDG base directory specification wants the runtime folder open to its owner only.
    QFile::setPermissions(runtime,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    m_env.insert("XDG_RUNTIME_DIR", runtime);
    m_env.insert("QT_QPA_PLATFORM", "offscreen");
}
