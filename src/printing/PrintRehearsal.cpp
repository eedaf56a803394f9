#include "printing/PrintRehearsal.h"

#include "printing/PrintMeasure.h"

#include <QDataStream>
#include <QIODevice>
#include <QMutex>
#include <QThread>
#include <QThreadPool>
#include <QWaitCondition>

#include <algorithm>
#include <atomic>
#include <deque>
#include <vector>

namespace {

// Paragraphs of about this many characters make one piece of work: enough
// to outweigh handing it to a thread, little enough to spread well.
constexpr qsizetype kChunkChars = 8192;
// How many pieces the workers may run ahead of the layout, per worker.
constexpr int kAheadPerWorker = 4;

// Workers for chunks of text in fonts: each worker loads every font it
// meets into a cache of its own, under a lock the layout needs too, so a few
// keep well ahead of the layout, and text in many fonts gets fewer.
int workerCount(int chunks, int fonts)
{
    const int cores = qBound(0, QThread::idealThreadCount() - 1, 6);
    return std::min({cores, chunks - 1, qMax(1, chunks / qMax(1, fonts))});
}

struct WidthKey
{
    int font = 0;
    QString text;
    bool operator==(const WidthKey&) const = default;
};

size_t qHash(const WidthKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.font, key.text);
}

enum ChunkState { Pending, Running, Done, Taken };

// The layout's pen as a worker follows it through a stretch of paragraphs:
// it places nothing, and keeps every width it measures.
class Rehearser
{
public:
    Rehearser(int lineStart, int lineEnd, QHash<WidthKey, int>& widths)
        : m_lineStart(lineStart), m_lineEnd(lineEnd), m_x(lineStart), m_widths(widths)
    {
    }

    void use(PrintMeasure& measure, int font)
    {
        m_measure = &measure;
        m_font = font;
    }
    void newLine() { m_x = m_lineStart; }

    int room() const { return m_lineEnd - m_x; }
    bool atLineStart() const { return m_x == m_lineStart; }
    qsizetype overflowAt(QStringView s, int room, int* reached)
    {
        return PrintLineBreaks::overflowAt(
            *m_measure, [this](QStringView piece) { return measured(piece); }, s, room, reached);
    }
    void placeLine(const QString&) { newLine(); }
    void placeRest(const QString&, int width) { m_x += width; }
    void placeFitting(const QString& t, int width)
    {
        const PrintLineBreaks::StartMarkers markers = PrintLineBreaks::startMarkersOf(t);
        if (markers.pageBreak)
            newLine();
        m_x += markers.length() == 0 && width >= 0 ? width
                                                   : measured(QStringView(t).mid(markers.length()));
    }

private:
    int measured(QStringView s)
    {
        const int w = m_measure->width(s);
        m_widths.insert({m_font, s.toString()}, w);
        return w;
    }

    const int m_lineStart;
    const int m_lineEnd;
    int m_x;
    QHash<WidthKey, int>& m_widths;
    PrintMeasure* m_measure = nullptr;
    int m_font = 0;
};

} // namespace

struct PrintRehearsal::Shared
{
    struct Chunk
    {
        int first = 0; // segments
        int last = 0;
        std::atomic<int> state{Pending};
        QHash<WidthKey, int> widths;
    };
    using Measures = std::vector<std::optional<PrintMeasure>>;

    Plan plan;
    // Each font for a worker to make its own copy from; empty where a copy
    // would not equal the painter's font.
    QList<QByteArray> fontData;
    std::deque<Chunk> chunks;
    int ahead = 0;

    QMutex mutex; // guards what follows, and the widths of chunks passed
    QWaitCondition changed;
    bool stopped = false;
    int next = 0;    // the next chunk for a worker
    int reached = 0; // the layout's chunk: the widths of those before it go
    int running = 0; // workers not yet finished

    void work();
    void rehearse(Chunk& chunk, Measures& measures) const;
    PrintMeasure* measureOf(int font, Measures& measures) const;
};

// One worker: takes the chunks in turn, as far ahead of the layout as it may.
void PrintRehearsal::Shared::work()
{
    Measures measures(plan.fonts.size());
    QMutexLocker lock(&mutex);
    for (;;) {
        while (!stopped && next < int(chunks.size()) && next > reached + ahead)
            changed.wait(&mutex);
        if (stopped || next >= int(chunks.size()))
            break;
        const int index = next++;
        Chunk& chunk = chunks[index];
        int expected = Pending;
        if (!chunk.state.compare_exchange_strong(expected, Running))
            continue;
        lock.unlock();
        rehearse(chunk, measures);
        lock.relock();
        chunk.state = Done;
        if (index < reached)
            chunk.widths = {};
    }
    --running;
    changed.wakeAll();
}

void PrintRehearsal::Shared::rehearse(Chunk& chunk, Measures& measures) const
{
    Rehearser pen(plan.lineStart, plan.lineEnd, chunk.widths);
    bool lost = false; // the pen is unknown until the next line
    for (int n = chunk.first; n <= chunk.last; ++n) {
        const PrintLineBreaks::Segment& segment = plan.segments[n];
        const int font = plan.runFonts.value(segment.run, -1);
        PrintMeasure* measure = lost ? nullptr : measureOf(font, measures);
        lost = !measure;
        if (measure) {
            pen.use(*measure, font);
            PrintLineBreaks::breakSegment(pen, plan.text.mid(segment.start, segment.length));
        }
        if (segment.endsLine) {
            pen.newLine();
            lost = false;
        }
    }
}

// The worker's own measure of a font: fonts are not shared between threads.
PrintMeasure* PrintRehearsal::Shared::measureOf(int font, Measures& measures) const
{
    if (font < 0 || font >= int(measures.size()) || fontData.at(font).isEmpty())
        return nullptr;
    if (!measures[font]) {
        QFont own;
        QDataStream in(fontData.at(font));
        in >> own;
        measures[font].emplace(own);
    }
    return &*measures[font];
}

PrintRehearsal::PrintRehearsal(Plan plan) : m_shared(std::make_shared<Shared>())
{
    Shared& shared = *m_shared;
    shared.plan = std::move(plan);
    for (int i = 0; i < shared.plan.fonts.size(); ++i) {
        const QFont& font = shared.plan.fonts.at(i);
        m_fontIndex.insert(font, i);
        QByteArray data;
        QDataStream out(&data, QIODevice::WriteOnly);
        out << font;
        QFont copy;
        QDataStream in(data);
        in >> copy;
        shared.fontData.append(copy == font ? data : QByteArray());
    }
    const QList<PrintLineBreaks::Segment>& segments = shared.plan.segments;
    qsizetype chars = 0;
    for (int n = 0; n < segments.size(); ++n) {
        if (shared.chunks.empty() || shared.chunks.back().last >= 0) {
            shared.chunks.emplace_back();
            shared.chunks.back().first = n;
            shared.chunks.back().last = -1;
        }
        chars += segments.at(n).length + 1;
        // A chunk ends with a line, so the next one starts at the start of one.
        if ((chars >= kChunkChars && segments.at(n).endsLine) || n + 1 == segments.size()) {
            shared.chunks.back().last = n;
            chars = 0;
        }
    }
    // The layout takes the first chunk itself: a worker would only begin it.
    if (!shared.chunks.empty())
        shared.chunks.front().state = Taken;
    const int workers =
        qMax(0, workerCount(int(shared.chunks.size()), int(shared.plan.fonts.size())));
    shared.ahead = kAheadPerWorker * qMax(1, workers);
    shared.running = qMax(0, workers);
    for (int i = 0; i < workers; ++i)
        QThreadPool::globalInstance()->start([shared = m_shared] { shared->work(); });
}

PrintRehearsal::~PrintRehearsal()
{
    QMutexLocker lock(&m_shared->mutex);
    m_shared->stopped = true;
    m_shared->changed.wakeAll();
    while (m_shared->running > 0)
        m_shared->changed.wait(&m_shared->mutex);
}

void PrintRehearsal::reach(int segment)
{
    Shared& shared = *m_shared;
    const int count = int(shared.chunks.size());
    int chunk = qMax(m_current, 0);
    while (chunk < count && shared.chunks[chunk].last < segment)
        ++chunk;
    if (chunk == m_current)
        return;
    m_current = chunk;
    // A chunk no worker has begun is the layout's own: it never waits for one.
    int expected = Pending;
    if (chunk < count)
        shared.chunks[chunk].state.compare_exchange_strong(expected, Taken);
    QMutexLocker lock(&shared.mutex);
    for (int passed = shared.reached; passed < chunk; ++passed) {
        // A chunk still running is its worker's to drop.
        if (shared.chunks[passed].state != Running)
            shared.chunks[passed].widths = {};
    }
    shared.reached = chunk;
    shared.changed.wakeAll();
}

std::optional<int> PrintRehearsal::widthOf(const QFont& font, QStringView text)
{
    if (m_current < 0 || m_current >= int(m_shared->chunks.size()))
        return std::nullopt;
    const Shared::Chunk& chunk = m_shared->chunks[m_current];
    if (chunk.state != Done)
        return std::nullopt;
    if (m_lastIndex < 0 || font != m_lastFont)
        m_lastIndex = m_fontIndex.value(font, -1);
    m_lastFont = font;
    if (m_lastIndex < 0)
        return std::nullopt;
    const auto found = chunk.widths.constFind(WidthKey{m_lastIndex, text.toString()});
    if (found == chunk.widths.cend())
        return std::nullopt;
    return *found;
}
