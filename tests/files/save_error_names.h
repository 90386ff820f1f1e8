#pragma once

#include "files/safe_file_writer.h"

#include <ostream>

namespace files {

// Failure messages of the tests name the reason.
inline void PrintTo(SaveError error, std::ostream* out) {
    switch (error) {
    case SaveError::NoFileName:
        *out << "NoFileName";
        return;
    case SaveError::PathUnusable:
        *out << "PathUnusable";
        return;
    case SaveError::LinkLoop:
        *out << "LinkLoop";
        return;
    case SaveError::TargetNotRegularFile:
        *out << "TargetNotRegularFile";
        return;
    case SaveError::TargetNotWritable:
        *out << "TargetNotWritable";
        return;
    case SaveError::FolderNotWritable:
        *out << "FolderNotWritable";
        return;
    case SaveError::NoTemporaryName:
        *out << "NoTemporaryName";
        return;
    case SaveError::WriteFailed:
        *out << "WriteFailed";
        return;
    case SaveError::DiskFull:
        *out << "DiskFull";
        return;
    case SaveError::ReplaceFailed:
        *out << "ReplaceFailed";
        return;
    case SaveError::TargetNotReadable:
        *out << "TargetNotReadable";
        return;
    case SaveError::RewriteFailed:
        *out << "RewriteFailed";
        return;
    }
    *out << "SaveError " << static_cast<int>(error);
}

} // namespace files
