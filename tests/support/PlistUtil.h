#pragma once
#include <string>

namespace tillora::test {

// plistutil (libplist-utils), the property-list tool of another project, as the
// judge of the files we write: a file it cannot turn into its binary form and
// back is no property list.

// An XML property-list document around body (the top value's XML).
std::string plistDocument(const std::string& body);

// The file as plistutil reads it, written out again by plistutil as XML (through
// its binary form); empty when plistutil refuses the file or cannot be run.
std::string plistutilCanonical(const std::string& path);
// The same for text, through a temporary file.
std::string plistutilCanonicalText(const std::string& xml);

} // namespace tillora::test
