#pragma once

class SectionPane;

// Insert > Table of Contents: the section names as a numbered or plain list
// at the caret.
namespace TableOfContents {

void insertTableOfContents(SectionPane& pane);

} // namespace TableOfContents
