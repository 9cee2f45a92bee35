#pragma once
// Playable recording files for whole-process tests: the built bare player followed by recording bytes.
#include <string>
#include <string_view>

namespace taliro::test {

std::string bareTestPlayer();  // the bytes of the built taliro-player
// Writes player + recording as an executable file in a fresh temporary folder and returns its path.
std::string writePlayableRecording(std::string_view recording, const std::string& name = "recording");
// The same behind another player, such as the Windows one.
std::string writeRecordingBehind(const std::string& playerPath, std::string_view recording,
                                 const std::string& name);
std::string makeTemporaryFolder();
// The recording as a download cut short after its header leaves it: two of its four sections.
std::string cutShortAfterHeader(std::string_view recording);

}  // namespace taliro::test
