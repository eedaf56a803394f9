/*
 * Counts open questions in the document itself, so overlapping ones keep isOpen true until the
 * last ends.
 */
#include "lifecycle/DocumentQuestion.h"

#include "document/Document.h"

DocumentQuestion::DocumentQuestion(Document& document) : m_document(document)
{
    ++m_document.openQuestions;
}

DocumentQuestion::~DocumentQuestion()
{
    --m_document.openQuestions;
}

bool DocumentQuestion::isOpen(const Document& document)
{
    return document.openQuestions > 0;
}
