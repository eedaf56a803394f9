#pragma once

#include "framework/ReplacingFile.h"

#include <QString>

#include <sys/wait.h>
#include <unistd.h>

// What a write of the program over the file leaves when the program is
// killed before the write ends: its temporary file beside the file. The
// write runs in a process of its own, which ends without a word.
inline void leaveKilledWrite(const QString& path)
{
    const pid_t child = ::fork();
    if (child == 0) {
        ReplacingFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write("the first part of a page");
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
}
