/*
 * Derives the default tree budget from the running system; when neither the physical memory nor an
 * address-space limit is known, it is 1 GiB.
 */
#include "formats/XmlLimits.h"

#include <sys/resource.h>
#include <unistd.h>

qint64 XmlLimits::treeBudget()
{
    qint64 memory = qint64(::sysconf(_SC_PHYS_PAGES)) * qint64(::sysconf(_SC_PAGESIZE));
    struct rlimit limit = {};
    if (::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        memory = memory > 0 ? qMin(memory, qint64(limit.rlim_cur)) : qint64(limit.rlim_cur);
    return memory > 0 ? memory / 2 : qint64(1) << 30;
}
