#pragma once

#include "framework/CIDictionary.h"

#include <QList>
#include <QString>

#include <memory>

class TextClass;

// Replaces "<insert name>" codes by the text of the first section of that name
// (letter case ignored), codes inside inserted text included. Each section is
// cut at its codes once, however often it is inserted, and what the codes
// insert over all calls of one expansion is bounded: past the bound an insert
// stops with sizeMarker. A code that names a section already being expanded
// becomes loopMarker, so a section that inserts itself cannot grow the text.
class InsertExpansion
{
public:
    explicit InsertExpansion(const QList<std::shared_ptr<TextClass>>& sections);
    InsertExpansion(const QList<std::shared_ptr<TextClass>>& sections, qsizetype bound);
    ~InsertExpansion();

    QString expand(const QString& text);

    // The characters inserted over all calls of an expansion of these
    // sections: sixteen times their own text, kept between 4 and 64 million.
    static qsizetype boundFor(const QList<std::shared_ptr<TextClass>>& sections);
    static QString loopMarker(const QString& name);
    static QString sizeMarker(const QString& name);

private:
    struct Piece;
    struct Cut;

    QList<Piece> cutText(const QString& text, int depth, qsizetype& size);
    void cutSection(int n, int depth);
    void writeWhole(QString& out, int n) const;
    void insert(QString& out, const Piece& code);
    bool writeWhatFits(QString& out, int n);
    void write(QString& out, const QString& text, const QList<Piece>& pieces);
    static void appendPiece(QString& out, const QString& text, const Piece& piece);

    const QList<std::shared_ptr<TextClass>>& m_sections;
    CIDictionary<int> m_numbers; // the first section of each name
    QList<Cut> m_cuts;           // 1-based, as the sections
    qsizetype m_left;            // characters the codes may still insert
    bool m_stopped = false;      // the bound was reached
};
