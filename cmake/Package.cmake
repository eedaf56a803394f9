# The Debian package of the install tree: cpack -G DEB (scripts/package).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillet-light)
set(CPACK_PACKAGE_VENDOR "Quillet Light")
set(CPACK_PACKAGE_CONTACT "Quillet Light <${QUILLET_CONTACT}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "word processor for writers")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Quillet Light keeps a novel, a story or notes in one document made of named\n"
       "sections, with find and replace across sections, bookmarks and links, a\n"
       "glossary that expands as you type, statistics, printing with preview, spell\n"
       "checking, HTML and text export, import of text, RTF and Palm DOC files, and\n"
       "user scripts with a script editor.")
set(CPACK_PACKAGE_HOMEPAGE_URL "${QUILLET_HOMEPAGE}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The fonts the program maps the classic font names to.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "shared-mime-info, desktop-file-utils")
set(CPACK_STRIP_FILES ON)
include(CPack)
