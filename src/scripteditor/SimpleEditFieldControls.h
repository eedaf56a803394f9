#pragma once

#include "codeeditor/syntax/DocumentSymbol.h"

#include <QHash>
#include <QImage>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

// The bar above a code editor: the selection text at the left, the current
// symbol's icon with a free text after it, and the program's version at the
// right.
class SimpleEditFieldControls : public QWidget
{
public:
    explicit SimpleEditFieldControls(QWidget* parent = nullptr);

    QString TextSelectionInfo() const { return mTextselectioninfo; }
    void setTextSelectionInfo(const QString& text);
    const std::optional<DocumentSymbol>& currentSymbol() const { return mCurrentsymbol; }
    void setCurrentSymbol(const std::optional<DocumentSymbol>& symbol);
    // Free text after the symbol; setting it does not repaint.
    QString text;

    int SelectionInfoWidth = 0;
    int SymbolsWidth = 0;

    std::function<void(const DocumentSymbol&)> SymbolSelected;
    std::function<std::optional<QHash<QString, DocumentSymbol>>()> GetSymbols;

    static QImage ImageForSymbol(const QString& type);
    // The symbols in text order with their menu captions.
    static QList<std::pair<QString, DocumentSymbol>>
    symbolMenuEntries(const QHash<QString, DocumentSymbol>& symbols);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    bool showSymbolMenu();

    QString mTextselectioninfo = QStringLiteral("1:0");
    std::optional<DocumentSymbol> mCurrentsymbol;
};
