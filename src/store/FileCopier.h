#pragma once

// Copies, removes and finds the files of a regatta file group. A copy never leaves a target half
// written: it writes a temporary file in the target's folder and renames it into place, so the
// target is either as before or complete. Tests replace copyBytes() to make a copy fail half-way and
// openToRead() to refuse a file as one without read permission.
//
//   FileCopier files;
//   if (!files.copy(working, stored)) ... report; the stored file is unchanged

#include <cstdio>
#include <string>

namespace kw::store {

class FileCopier {
public:
    virtual ~FileCopier() = default;

    // Copies `from` over `to`. With keepFileTime the target gets the source's modification time.
    // With syncToDisk the copy is on the disk before it replaces the target (stored files); a
    // working table that is made anew from a stored file at every open does without.
    // False when anything failed; the target is then unchanged and no temporary file remains.
    bool copy(const std::string& from, const std::string& to, bool keepFileTime = false,
              bool syncToDisk = true);
    // Removes a file; true when it is gone (also when it never existed).
    bool remove(const std::string& path);
    bool exists(const std::string& path) const;
    // The existing file whose name equals `path` without regard to case (in the same folder), or
    // `path` itself when there is none; regatta files may come with their names in either case.
    std::string resolve(const std::string& path) const;
    // True when the file opens for reading (false, for instance, without read permission).
    bool readable(const std::string& path) const;
    // True when a new file can be made in the folder (false in a folder of an installation, on a
    // write-protected medium or without write permission). Tests replace it.
    virtual bool canWriteIn(const std::string& folder) const;
    // Why the last copy failed, in the words of the operating system ("No space left on device");
    // empty when it did not fail or the reason is not known.
    const std::string& lastError() const { return lastError_; }

protected:
    // Opens a file for reading, as every copy does; nullptr (errno set) when that is refused.
    virtual std::FILE* openToRead(const std::string& path) const;
    // Writes the bytes of `from` into the new file `to` (and waits until they are on the disk).
    virtual bool copyBytes(const std::string& from, const std::string& to, bool syncToDisk);

private:
    std::string lastError_;
};

} // namespace kw::store
