/*
 * Passes the command line to _Main, whose result becomes the exit code.
 */
#include "app/AppMain.h"

int main(int argc, char* argv[])
{
    return _Main(argc, argv);
}
