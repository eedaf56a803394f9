// Drives the real program on an X display as a writer does and times what
// the writer sees: it starts the program in a fresh home of its own, sends
// keys through XTEST and watches every window of the program through the
// DAMAGE extension. A timed action runs from the moment its key is sent to
// the last paint of any of the program's windows before 500 ms without one
// ("settled"). The caret's blinking is no paint here: a paint no wider than a
// caret is left out, or nothing would ever settle.
//
//   bench_xdrive [--name TEXT] [--quiet MS] STEP... -- PROGRAM [ARGUMENT...]
//   bench_xdrive --process [--input FILE] -- COMMAND [ARGUMENT...]
//
// --name picks the document window: the first window whose title holds TEXT
// (by default any window of the program). The steps run in turn; each timed
// one prints a line "LABEL MILLISECONDS":
//   open                   launch to the document window's first paint
//                          ("drawn") and to its settling ("settled")
//   drawn                  launch to the first paint only ("drawn")
//   settle                 waits until the program has settled
//   wait:MS                waits, the paints meanwhile unmeasured
//   key:KEYS               sends keys (ctrl+shift+a, alt+Down, BackSpace) and
//                          waits until settled, untimed
//   time:LABEL:KEYS        the keys, timed until settled
//   type:LABEL:COUNT:MS    types COUNT letters MS apart; each key is timed to
//                          the last paint of the paints that follow it with
//                          no gap of 40 ms; prints "LABEL-p50", "LABEL-p95"
//                          and "LABEL-max"
//   quit:LABEL:KEYS        the keys, timed until the program's process ends;
//                          prints its peak memory as "peak KB" too
//   activate:TITLE         asks the window manager to bring the window whose
//                          title holds TITLE to the front, then settles
//   peak                   the program's peak memory so far ("peak KB")
// A program still running after the last step is killed, and its home
// removed. QL_XDRIVE_TRACE set prints every paint. --process runs one command to its end, reading
// FILE when given, and prints "wall MS" and "peak KB" for the whole process, for the peers a row
// stands beside. Nothing started here prints: its output goes nowhere.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <sys/resource.h>
#include <sys/select.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point from, Clock::time_point to = Clock::now())
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

[[noreturn]] void fail(const std::string& why)
{
    std::fprintf(stderr, "bench_xdrive: %s\n", why.c_str());
    std::exit(1);
}

std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::string part;
    for (char c : text) {
        if (c == separator) {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    parts.push_back(part);
    return parts;
}

// A fresh home: HOME and the XDG folders inside one new folder, removed at
// the end, so every run starts with the program's default settings.
class FreshHome
{
public:
    FreshHome()
    {
        char pattern[] = "/tmp/ql-xbench-XXXXXX";
        if (!mkdtemp(pattern))
            fail("no temporary folder");
        m_path = pattern;
        for (const char* sub : {"config", "data", "cache", "runtime"})
            std::filesystem::create_directory(m_path + "/" + sub);
        chmod((m_path + "/runtime").c_str(), 0700);
    }
    ~FreshHome()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    void enter() const
    {
        setenv("HOME", m_path.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (m_path + "/config").c_str(), 1);
        setenv("XDG_DATA_HOME", (m_path + "/data").c_str(), 1);
        setenv("XDG_CACHE_HOME", (m_path + "/cache").c_str(), 1);
        // A session of its own: a program another run left, or another
        // user of the machine started, is not handed the document.
        setenv("XDG_RUNTIME_DIR", (m_path + "/runtime").c_str(), 1);
        unsetenv("QT_QPA_PLATFORM");
    }

private:
    std::string m_path;
};

// The command's output goes nowhere; its input comes from the file when given.
pid_t launch(const std::vector<char*>& command, const FreshHome* home, const char* input = nullptr)
{
    const pid_t pid = fork();
    if (pid < 0)
        fail("fork failed");
    if (pid == 0) {
        if (home)
            home->enter();
        const int in = open(input ? input : "/dev/null", O_RDONLY);
        const int out = open("/dev/null", O_WRONLY);
        if (in < 0 || out < 0) {
            std::fprintf(stderr, "bench_xdrive: cannot read %s\n", input);
            _exit(127);
        }
        dup2(in, STDIN_FILENO);
        dup2(out, STDOUT_FILENO);
        dup2(out, STDERR_FILENO);
        std::vector<char*> argv = command;
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        std::fprintf(stderr, "bench_xdrive: cannot start %s: %s\n", argv[0], std::strerror(errno));
        _exit(127);
    }
    return pid;
}

int processOnly(const std::vector<char*>& command, const char* input)
{
    const Clock::time_point start = Clock::now();
    const pid_t pid = launch(command, nullptr, input);
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) < 0)
        fail("wait failed");
    std::printf("wall %.1f\npeak %ld\n", msSince(start), usage.ru_maxrss);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1;
}

// A window can go between the list of windows and a look at it: such a
// request fails harmlessly, and nothing else here can.
int ignoreError(Display*, XErrorEvent*)
{
    return 0;
}

class Driver
{
public:
    Driver(std::string name, double quietMs) : m_name(std::move(name)), m_quietMs(quietMs)
    {
        m_display = XOpenDisplay(nullptr);
        if (!m_display)
            fail("no X display (is DISPLAY set?)");
        XSetErrorHandler(ignoreError);
        int major = 0, minor = 0, error = 0;
        if (!XDamageQueryExtension(m_display, &m_damageEvent, &error))
            fail("the X server has no DAMAGE extension");
        if (!XTestQueryExtension(m_display, &error, &error, &major, &minor))
            fail("the X server has no XTEST extension");
        m_root = DefaultRootWindow(m_display);
        XSelectInput(m_display, m_root, SubstructureNotifyMask | PropertyChangeMask);
        m_clientList = XInternAtom(m_display, "_NET_CLIENT_LIST", False);
        m_wmPid = XInternAtom(m_display, "_NET_WM_PID", False);
        m_wmName = XInternAtom(m_display, "_NET_WM_NAME", False);
        m_utf8 = XInternAtom(m_display, "UTF8_STRING", False);
        m_activeWindow = XInternAtom(m_display, "_NET_ACTIVE_WINDOW", False);
    }

    ~Driver()
    {
        if (m_pid > 0 && !m_ended) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
        XCloseDisplay(m_display);
    }

    void start(const std::vector<char*>& command)
    {
        m_launched = Clock::now();
        m_pid = launch(command, &m_home);
    }

    void run(const std::string& step)
    {
        const std::vector<std::string> parts = split(step, ':');
        const std::string& verb = parts[0];
        if (verb == "open" || verb == "drawn") {
            const Clock::time_point drawn = waitForDrawn();
            print("drawn", msSince(m_launched, drawn));
            if (verb == "open")
                print("settled", msSince(m_launched, settle(drawn)));
        } else if (verb == "settle") {
            settle();
        } else if (verb == "wait" && parts.size() == 2) {
            pump(Clock::now() + std::chrono::milliseconds(std::stoi(parts[1])));
        } else if (verb == "key" && parts.size() == 2) {
            sendKeys(parts[1]);
            settle();
        } else if (verb == "time" && parts.size() == 3) {
            const Clock::time_point sent = sendKeys(parts[2]);
            print(parts[1], msSince(sent, settle(sent)));
        } else if (verb == "type" && parts.size() == 4) {
            type(parts[1], std::stoi(parts[2]), std::stoi(parts[3]));
        } else if (verb == "quit" && parts.size() == 3) {
            quit(parts[1], parts[2]);
        } else if (verb == "activate" && parts.size() == 2) {
            activate(parts[1]);
            settle();
        } else if (verb == "peak") {
            std::printf("peak %ld\n", peakKb());
        } else {
            fail("unknown step " + step);
        }
        std::fflush(stdout);
    }

private:
    struct Tracked
    {
        Damage damage = 0;
        bool named = false; // its title holds the name
    };

    static void print(const std::string& label, double ms)
    {
        std::printf("%s %.1f\n", label.c_str(), ms);
    }

    void checkAlive()
    {
        if (m_ended || m_quitting)
            return;
        int status = 0;
        if (waitpid(m_pid, &status, WNOHANG) == m_pid)
            fail("the program ended before its steps were done");
    }

    long peakKb() const
    {
        std::ifstream status("/proc/" + std::to_string(m_pid) + "/status");
        std::string line;
        while (std::getline(status, line))
            if (line.rfind("VmHWM:", 0) == 0)
                return std::atol(line.c_str() + 6);
        return -1;
    }

    std::string title(Window window) const
    {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        std::string text;
        if (XGetWindowProperty(m_display, window, m_wmName, 0, 1024, False, m_utf8, &type, &format,
                               &count, &after, &data) == Success &&
            data) {
            text.assign(reinterpret_cast<char*>(data), count);
            XFree(data);
        }
        return text;
    }

    long windowPid(Window window) const
    {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        long pid = -1;
        if (XGetWindowProperty(m_display, window, m_wmPid, 0, 1, False, XA_CARDINAL, &type, &format,
                               &count, &after, &data) == Success &&
            data) {
            if (count == 1)
                pid = *reinterpret_cast<long*>(data);
            XFree(data);
        }
        return pid;
    }

    std::vector<Window> clients() const
    {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        std::vector<Window> windows;
        if (XGetWindowProperty(m_display, m_root, m_clientList, 0, 4096, False, XA_WINDOW, &type,
                               &format, &count, &after, &data) == Success &&
            data) {
            const auto* list = reinterpret_cast<Window*>(data);
            windows.assign(list, list + count);
            XFree(data);
        }
        return windows;
    }

    // Starts watching every managed window of the program not watched yet.
    void trackNewWindows()
    {
        for (Window window : clients()) {
            if (m_tracked.count(window) || windowPid(window) != m_pid)
                continue;
            Tracked& tracked = m_tracked[window];
            tracked.damage = XDamageCreate(m_display, window, XDamageReportRawRectangles);
            XSelectInput(m_display, window, PropertyChangeMask);
        }
    }

    bool isNamed(Window window)
    {
        Tracked& tracked = m_tracked[window];
        if (!tracked.named)
            tracked.named = title(window).find(m_name) != std::string::npos;
        return tracked.named;
    }

    // Handles the events that arrive until the deadline; answers at the
    // first paint of the document window when asked to.
    bool pump(Clock::time_point deadline, bool untilNamedPaint = false)
    {
        const int fd = ConnectionNumber(m_display);
        for (;;) {
            while (XPending(m_display)) {
                XEvent event;
                XNextEvent(m_display, &event);
                if (event.type == m_damageEvent + XDamageNotify) {
                    const auto& damage = reinterpret_cast<XDamageNotifyEvent&>(event);
                    if (!m_tracked.count(damage.drawable))
                        continue;
                    if (m_trace)
                        std::fprintf(stderr, "paint %.1f %dx%d+%d+%d\n", msSince(m_launched),
                                     damage.area.width, damage.area.height, damage.area.x,
                                     damage.area.y);
                    if (isCaretSized(damage.area))
                        continue;
                    m_lastPaint = Clock::now();
                    if (untilNamedPaint && isNamed(damage.drawable))
                        return true;
                } else if (event.type == CreateNotify || event.type == MapNotify ||
                           event.type == PropertyNotify) {
                    trackNewWindows();
                }
            }
            const double left = msSince(Clock::now(), deadline);
            if (left <= 0)
                return false;
            fd_set read;
            FD_ZERO(&read);
            FD_SET(fd, &read);
            const double wait = std::min(left, 20.0);
            timeval timeout{0, static_cast<suseconds_t>(wait * 1000)};
            select(fd + 1, &read, nullptr, nullptr, &timeout);
            checkAlive();
        }
    }

    // The caret with the margin its repaint takes, at any text size.
    static bool isCaretSized(const XRectangle& area)
    {
        return area.width <= 12 && area.height <= 64;
    }

    Clock::time_point waitForDrawn()
    {
        trackNewWindows();
        if (!pump(Clock::now() + std::chrono::minutes(5), true))
            fail("the document window was never drawn");
        return m_lastPaint;
    }

    // The last paint since `since` before a quiet spell; `since` itself when
    // nothing painted.
    Clock::time_point settle(Clock::time_point since = Clock::time_point())
    {
        const Clock::time_point limit = Clock::now() + std::chrono::minutes(5);
        if (since == Clock::time_point())
            since = Clock::now();
        for (;;) {
            const Clock::time_point from = std::max(m_lastPaint, since);
            const auto quietEnd = from + std::chrono::microseconds(long(m_quietMs * 1000));
            if (Clock::now() >= quietEnd)
                return m_lastPaint > since ? m_lastPaint : since;
            if (Clock::now() > limit)
                fail("the program never settled");
            pump(quietEnd);
        }
    }

    // The paint that follows a key ends at the first gap this long.
    static constexpr double kBurstGapMs = 40;

    void type(const std::string& label, int count, int intervalMs)
    {
        std::vector<double> latencies;
        const std::string letters = "etaoinshrdlucmfwyp";
        for (int n = 0; n < count; ++n) {
            const Clock::time_point sent =
                sendKeys(std::string(1, letters[size_t(n) % letters.size()]));
            const Clock::time_point next = sent + std::chrono::milliseconds(intervalMs);
            Clock::time_point last = sent;
            for (;;) {
                const Clock::time_point gapEnd =
                    (m_lastPaint > sent ? m_lastPaint : sent) +
                    std::chrono::microseconds(long(kBurstGapMs * 1000));
                const bool painted = m_lastPaint > sent;
                if (painted && (Clock::now() >= gapEnd || Clock::now() >= next))
                    break;
                if (!painted && Clock::now() > sent + std::chrono::seconds(10))
                    break;
                pump(painted ? std::min(gapEnd, next) : sent + std::chrono::milliseconds(10));
            }
            if (m_lastPaint > sent)
                last = m_lastPaint;
            latencies.push_back(msSince(sent, last));
            pump(next);
        }
        std::sort(latencies.begin(), latencies.end());
        const auto at = [&](double share) {
            return latencies[std::min(latencies.size() - 1, size_t(share * latencies.size()))];
        };
        print(label + "-p50", at(0.5));
        print(label + "-p95", at(0.95));
        print(label + "-max", latencies.back());
    }

    void quit(const std::string& label, const std::string& keys)
    {
        m_quitting = true;
        const Clock::time_point sent = sendKeys(keys);
        for (;;) {
            int status = 0;
            rusage usage{};
            if (wait4(m_pid, &status, WNOHANG, &usage) == m_pid) {
                m_ended = true;
                print(label, msSince(sent));
                std::printf("peak %ld\n", usage.ru_maxrss);
                return;
            }
            if (msSince(sent) > 60000)
                fail("the program did not quit");
            pump(Clock::now() + std::chrono::milliseconds(2));
        }
    }

    void activate(const std::string& text)
    {
        for (Window window : clients()) {
            if (windowPid(window) != m_pid || title(window).find(text) == std::string::npos)
                continue;
            XEvent event{};
            event.xclient.type = ClientMessage;
            event.xclient.window = window;
            event.xclient.message_type = m_activeWindow;
            event.xclient.format = 32;
            event.xclient.data.l[0] = 2; // asked for by a pager: always honoured
            event.xclient.data.l[1] = CurrentTime;
            XSendEvent(m_display, m_root, False, SubstructureRedirectMask | SubstructureNotifyMask,
                       &event);
            XFlush(m_display);
            return;
        }
        fail("no window titled " + text);
    }

    KeyCode keycode(const std::string& name) const
    {
        static const std::map<std::string, std::string> modifiers = {
            {"ctrl", "Control_L"}, {"shift", "Shift_L"}, {"alt", "Alt_L"}};
        const auto modifier = modifiers.find(name);
        const std::string keysymName = modifier == modifiers.end() ? name : modifier->second;
        const KeySym keysym = XStringToKeysym(keysymName.c_str());
        const KeyCode code = keysym == NoSymbol ? 0 : XKeysymToKeycode(m_display, keysym);
        if (!code)
            fail("no key " + name);
        return code;
    }

    // Presses the keys of "ctrl+shift+a" in turn and releases them in the
    // opposite order; answers when the press of the last went out.
    Clock::time_point sendKeys(const std::string& combination)
    {
        std::vector<KeyCode> codes;
        for (const std::string& name : split(combination, '+'))
            codes.push_back(keycode(name));
        for (size_t i = 0; i + 1 < codes.size(); ++i)
            XTestFakeKeyEvent(m_display, codes[i], True, CurrentTime);
        XFlush(m_display);
        const Clock::time_point sent = Clock::now();
        XTestFakeKeyEvent(m_display, codes.back(), True, CurrentTime);
        for (auto code = codes.rbegin(); code != codes.rend(); ++code)
            XTestFakeKeyEvent(m_display, *code, False, CurrentTime);
        XFlush(m_display);
        return sent;
    }

    Display* m_display = nullptr;
    Window m_root = 0;
    int m_damageEvent = 0;
    Atom m_clientList = 0, m_wmPid = 0, m_wmName = 0, m_utf8 = 0, m_activeWindow = 0;
    std::string m_name;
    double m_quietMs;
    FreshHome m_home;
    pid_t m_pid = -1;
    bool m_ended = false;
    bool m_quitting = false; // its end is awaited, not a failure
    const bool m_trace = std::getenv("QL_XDRIVE_TRACE") != nullptr;
    Clock::time_point m_launched;
    Clock::time_point m_lastPaint;
    std::map<Window, Tracked> m_tracked;
};

} // namespace

int main(int argc, char** argv)
{
    std::string name;
    double quietMs = 500;
    bool processMode = false;
    const char* input = nullptr;
    std::vector<std::string> steps;
    std::vector<char*> command;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--") {
            command.assign(argv + i + 1, argv + argc);
            break;
        }
        if (argument == "--name" && i + 1 < argc)
            name = argv[++i];
        else if (argument == "--quiet" && i + 1 < argc)
            quietMs = std::atof(argv[++i]);
        else if (argument == "--process")
            processMode = true;
        else if (argument == "--input" && i + 1 < argc)
            input = argv[++i];
        else
            steps.push_back(argument);
    }
    if (command.empty())
        fail("usage: bench_xdrive [--name TEXT] [--quiet MS] STEP... -- PROGRAM [ARGUMENT...]");
    if (processMode)
        return processOnly(command, input);
    Driver driver(name, quietMs);
    driver.start(command);
    for (const std::string& step : steps)
        driver.run(step);
    return 0;
}
