#include "document/Document.h"

Document::Document(QObject* parent) : QObject(parent)
{
    theText.append(nullptr);
    docHeadFoot = {nullptr, nullptr};
}

Document::~Document() = default;

void Document::setModified(bool changed)
{
    if (changed)
        ++m_revision;
    if (changed == theTextHasChanged)
        return;
    theTextHasChanged = changed;
    emit modifiedChanged(changed);
}
