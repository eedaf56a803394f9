#pragma once

// The program's entry routine: registers the file types, makes the
// application object with its menu bar, hands files to a program already
// running, and runs the event loop, whose first event is the start-up.
int _Main(int argc, char** argv);

class App;
class InstanceChannel;

// A later launch's requests reach the application's events: files to open
// as OpenDocument, a script as a do-script Apple event.
void connectLaterLaunches(InstanceChannel& channel, class App& application);
