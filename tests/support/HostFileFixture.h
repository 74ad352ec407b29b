/* SPDX-License-Identifier: MIT */
// Host file fixtures for unit and end-to-end tests: a temporary project folder
// with an Hfs subfolder, into which a test writes host files as inline texts.
#ifndef QZEFB_TEST_HOSTFILEFIXTURE_H
#define QZEFB_TEST_HOSTFILEFIXTURE_H

#include <string>

class ProjectFolder {
public:
    // Creates a fresh empty folder with an empty Hfs subfolder (unless
    // withHfs is false). Removed with everything in it on destruction.
    explicit ProjectFolder(bool withHfs = true);
    ~ProjectFolder();
    ProjectFolder(const ProjectFolder &) = delete;
    ProjectFolder &operator=(const ProjectFolder &) = delete;

    // The project folder, native form, without a trailing separator.
    const std::string &path() const { return path_; }
    // The Hfs folder in the form the library builds: path() + "\Hfs\".
    std::string hfsPath() const { return path_ + "\\Hfs\\"; }

    // Writes Hfs/<name> (e.g. "Device.hfs"). Lines of text end in "\n"; unless
    // crlf is false each becomes CR LF, as host files are written.
    void Write(const std::string &name, const std::string &text, bool crlf = true) const;
    // Writes bytes exactly as given.
    void WriteRaw(const std::string &name, const std::string &bytes) const;
    void Remove(const std::string &name) const;
    // Makes Hfs/<name> a folder instead of a file.
    void MakeFolder(const std::string &name) const;

    // The six host files of a complete small segment, ready to be overwritten
    // one by one by a test.
    void WriteMinimalSet() const;

private:
    std::string path_;
};

// "\n" line ends to CR LF.
std::string Crlf(const std::string &text);

#endif
