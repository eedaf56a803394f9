/*
 * Holds one plain pointer without owning it; installing nullptr clears it.
 */
#include "appvalues/AppServices.h"

namespace {

AppServices* installed = nullptr;

} // namespace

AppServices* AppServices::current()
{
    return installed;
}

void AppServices::install(AppServices* services)
{
    installed = services;
}
