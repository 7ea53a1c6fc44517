#pragma once
// The class library's save dialog over Qt's own file dialog (not the
// desktop's), so that it looks and works the same on every desktop and from
// the keyboard alone: the file-name field has the focus when it opens and
// Return saves.
//
// Texts are single-byte (Windows-1252); FileName is a path as the file system
// takes it. Filter is "caption|pattern|caption|pattern..." with patterns
// separated by ';'. The patterns match file names whatever the letter case,
// as they do on Windows. Choosing a file that exists asks nothing.

#include <string>

class QWidget;

namespace platform {

class SaveDialog {
public:
    const std::string& DefaultExt() const { return defaultExt_; }
    // Added (after a dot) to a name typed without an extension; what follows
    // the name's last dot is an extension only when it holds no blank.
    void SetDefaultExt(const std::string& ext) { defaultExt_ = ext; }
    const std::string& Filter() const { return filter_; }
    void SetFilter(const std::string& filter) { filter_ = filter; }
    const std::string& Title() const { return title_; }
    void SetTitle(const std::string& title) { title_ = title; }
    // The name proposed when the dialog opens; the full path chosen after it.
    const std::string& FileName() const { return fileName_; }
    void SetFileName(const std::string& name) { fileName_ = name; }

    // Shows the dialog modally over owner; false when the user cancels.
    bool Execute(QWidget* owner);

private:
    std::string defaultExt_;
    std::string filter_;
    std::string title_;
    std::string fileName_;
};

}  // namespace platform
