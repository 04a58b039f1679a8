/*
 * Reads chosen media files under one size bound and hands out the built-in background.
 * ReadBackgroundPicture also requires that the bytes decode as a picture.
 */
#include "app/personal/MediaFiles.h"

#include "ProgramPictures.h"
#include "platform/fs/Files.h"
#include "ui/controls/Picture.h"

namespace orvane {

std::span<const std::uint8_t> BuiltInBackground() {
    return pictures::PictureBytes("background");
}

std::optional<std::string> ReadMediaFile(const std::string& path) {
    return files::ReadFile(path, kMaxMediaFileBytes);
}

std::optional<ByteArray> ReadBackgroundPicture(const std::string& path) {
    std::optional<std::string> bytes = ReadMediaFile(path);
    if (!bytes) return std::nullopt;
    // The bytes that passed the decode check are the ones returned to the caller.
    ByteArray picture(bytes->begin(), bytes->end());
    if (!Picture::FromBytes(picture)) return std::nullopt;
    return picture;
}

}  // namespace orvane
