#pragma once
// What view, export and edit say about a file they find no readable recording in: the same plain words
// from each. Where exactly the player would stop is for `taliro info` to tell.
#include <string>

#include "core/failure.h"
#include "core/opened_recording.h"
#include "platform/result.h"

namespace taliro::tools {

// The file opened through its header (see core::OpenedRecording); an empty file is said to be not a
// recording.
Result<core::OpenedRecording> openRecording(const std::string& path, unsigned threads = 0);

// The failure of cutting the sections or reading the header of the recording in path, in plain words.
Error refusedRecording(const std::string& path, const core::Failure& failure);

// True for a regular file of no bytes, which the core refuses to map.
bool isEmptyFile(const std::string& path);

}  // namespace taliro::tools
