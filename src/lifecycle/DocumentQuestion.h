#pragma once

class Document;

// Held while the user is asked about a document: whether to save it before
// it closes, or how to save it over a file another program changed. Its
// automatic save waits for the answer, so nothing is written behind the
// question that the answer would not write.
class DocumentQuestion
{
public:
    explicit DocumentQuestion(Document& document);
    ~DocumentQuestion();
    DocumentQuestion(const DocumentQuestion&) = delete;
    DocumentQuestion& operator=(const DocumentQuestion&) = delete;

    static bool isOpen(const Document& document);

private:
    Document& m_document;
};
