#pragma once

class QMenu;
class QString;
class TextClass;

// What the section list tells the window it belongs to, and asks of it: a
// row chosen, a double click, the Help key and its contextual menu; and
// whether a view window shows a section, whose row it then marks.
class SectionListOwner
{
public:
    virtual ~SectionListOwner() = default;

    virtual void topicsList_Change() = 0;
    virtual void topicsList_DoubleClick() = 0;
    // True when the window dealt with the key.
    virtual bool topicsList_KeyDown(const QString& key) = 0;
    virtual void topicsList_ConstructContextualMenu(QMenu* menu, int x, int y) = 0;
    virtual bool topicsList_ContextualMenuAction(const QString& text, int tag) = 0;
    virtual bool topicsList_IsViewed(const TextClass* section) const = 0;
};
