#include "export/InsertExpansion.h"

#include "document/TextClass.h"
#include "framework/TextSearch.h"

#include <algorithm>
#include <limits>

namespace {

const QString kOpening = QStringLiteral("<insert ");
// Deeper chains than this are not a document anyone writes; the bound keeps the stack safe.
constexpr int kMaxDepth = 100;
// Sizes of expansions are counted up to here; a document can describe far more.
constexpr qsizetype kHuge = std::numeric_limits<qsizetype>::max() / 4;

// Real documents insert each section a few times at most; the bound leaves
// room for far more, while what one print or export holds stays a few hundred
// megabytes at worst.
constexpr qsizetype kBoundPerCharacter = 16;
constexpr qsizetype kLeastBound = 4'000'000;
constexpr qsizetype kMostBound = 64'000'000;

qsizetype sum(qsizetype a, qsizetype b)
{
    return std::min(kHuge, a + b);
}

} // namespace

// One stretch of a text cut at its codes.
struct InsertExpansion::Piece
{
    qsizetype from = 0; // a span of the text cut...
    qsizetype length = 0;
    int section = 0; // ...or, above 0, a code inserting that section...
    QString name;    // ...as the code spells its name
    QString marker;  // ...or a marker where a code was stopped
};

struct InsertExpansion::Cut
{
    enum class State { Uncut, Cutting, Done };
    State state = State::Uncut;
    QList<Piece> pieces;
    qsizetype size = 0; // of the whole expansion, up to kHuge
};

// What a piece that is no code writes: its span of the text cut, or its marker.
void InsertExpansion::appendPiece(QString& out, const QString& text, const Piece& piece)
{
    if (piece.marker.isEmpty())
        out += QStringView(text).mid(piece.from, piece.length);
    else
        out += piece.marker;
}

InsertExpansion::InsertExpansion(const QList<std::shared_ptr<TextClass>>& sections)
    : InsertExpansion(sections, boundFor(sections))
{
}

InsertExpansion::InsertExpansion(const QList<std::shared_ptr<TextClass>>& sections, qsizetype bound)
    : m_sections(sections), m_cuts(sections.size()), m_left(bound)
{
    for (int n = 1; n < sections.size(); ++n)
        if (sections[n] && !m_numbers.HasKey(sections[n]->name))
            m_numbers.setValue(sections[n]->name, n);
}

InsertExpansion::~InsertExpansion() = default;

qsizetype InsertExpansion::boundFor(const QList<std::shared_ptr<TextClass>>& sections)
{
    qsizetype total = 0;
    for (const auto& section : sections)
        if (section)
            total += section->text.size();
    return std::clamp(total * kBoundPerCharacter, kLeastBound, kMostBound);
}

QString InsertExpansion::loopMarker(const QString& name)
{
    return QStringLiteral("[insert of \"%1\" stopped: it inserts itself]").arg(name);
}

QString InsertExpansion::sizeMarker(const QString& name)
{
    return QStringLiteral("[insert of \"%1\" stopped: the inserted text grows too long]").arg(name);
}

QString InsertExpansion::expand(const QString& text)
{
    qsizetype size = 0;
    const QList<Piece> pieces = cutText(text, 0, size);
    // A text without codes is handed back, not copied.
    if (text.isEmpty() || (pieces.size() == 1 && pieces[0].section == 0 &&
                           pieces[0].marker.isEmpty() && pieces[0].length == text.size()))
        return text;
    QString out;
    out.reserve(std::min(size, sum(text.size(), m_left)));
    write(out, text, pieces);
    return out;
}

// The pieces of a text whose codes are depth sections deep, the sections its
// codes name cut first; size grows by the length of its expansion. An opening
// without ">" ends the codes.
QList<InsertExpansion::Piece> InsertExpansion::cutText(const QString& text, int depth,
                                                       qsizetype& size)
{
    QList<Piece> pieces;
    static const TextSearch opening(kOpening, Qt::CaseInsensitive);
    qsizetype from = 0;
    const auto span = [&](qsizetype end) {
        if (end > from)
            pieces.append({from, end - from, 0, QString(), QString()});
        size = sum(size, end - from);
    };
    for (;;) {
        const qsizetype start = opening.indexIn(text, from);
        const qsizetype end = start < 0 ? -1 : text.indexOf(QChar('>'), start);
        if (end < 0)
            break;
        span(start);
        from = end + 1;
        const QString name = text.mid(start + kOpening.size(), end - start - kOpening.size());
        const int n = m_numbers.Lookup(name, 0);
        if (n == 0)
            continue; // a code naming no section is left out
        if (m_cuts[n].state == Cut::State::Cutting || depth >= kMaxDepth) {
            const QString marker = loopMarker(name);
            size = sum(size, marker.size());
            pieces.append({0, 0, 0, QString(), marker});
            continue;
        }
        if (m_cuts[n].state == Cut::State::Uncut)
            cutSection(n, depth + 1);
        if (m_cuts[n].size > 0)
            pieces.append({0, 0, n, name, QString()});
        size = sum(size, m_cuts[n].size);
    }
    span(text.size());
    return pieces;
}

void InsertExpansion::cutSection(int n, int depth)
{
    m_cuts[n].state = Cut::State::Cutting;
    qsizetype size = 0;
    QList<Piece> pieces = cutText(m_sections[n]->text, depth, size);
    Cut& cut = m_cuts[n];
    cut.pieces = std::move(pieces);
    cut.size = size;
    cut.state = Cut::State::Done;
}

void InsertExpansion::writeWhole(QString& out, int n) const
{
    const QString& text = m_sections[n]->text;
    for (const Piece& piece : m_cuts[n].pieces) {
        if (piece.section > 0)
            writeWhole(out, piece.section);
        else
            appendPiece(out, text, piece);
    }
}

// A code's section in full when it fits in what is left; otherwise as much of
// it as fits and the marker, and once the bound is reached only the marker.
void InsertExpansion::insert(QString& out, const Piece& code)
{
    const Cut& cut = m_cuts[code.section];
    if (!m_stopped && cut.size <= m_left) {
        m_left -= cut.size;
        writeWhole(out, code.section);
    } else if (m_stopped || !writeWhatFits(out, code.section)) {
        out += sizeMarker(code.name);
    }
}

// The pieces of section n while they fit; false when one of its own did not,
// true when an inner code took the marker.
bool InsertExpansion::writeWhatFits(QString& out, int n)
{
    const QString& text = m_sections[n]->text;
    for (const Piece& piece : m_cuts[n].pieces) {
        if (piece.section > 0) {
            insert(out, piece);
            if (m_stopped)
                return true;
            continue;
        }
        const qsizetype length = piece.marker.isEmpty() ? piece.length : piece.marker.size();
        if (length > m_left) {
            m_stopped = true;
            return false;
        }
        m_left -= length;
        appendPiece(out, text, piece);
    }
    return true;
}

void InsertExpansion::write(QString& out, const QString& text, const QList<Piece>& pieces)
{
    for (const Piece& piece : pieces) {
        if (piece.section > 0)
            insert(out, piece);
        else
            appendPiece(out, text, piece);
    }
}
