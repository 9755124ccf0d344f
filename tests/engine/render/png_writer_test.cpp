/*
 * Writes a small picture to a temporary file and to places that must fail, checking the result,
 * the PNG signature and the reason given.
 */
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/png_writer.h"

#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

TEST(PngWriterTest, WritesAPngAndReportsAFailedWriteWithItsReason) {
    std::vector<std::uint8_t> pixels(64 * 64 * 4, 200);
    fs::path good = fs::temp_directory_path() / ("png-writer-" + std::to_string(::getpid()));
    std::string why;
    ASSERT_TRUE(WritePng(good.string(), 64, 64, pixels.data(), &why)) << why;
    std::ifstream in(good, std::ios::binary);
    char sig[4] = {};
    in.read(sig, 4);
    // Byte 0 of a PNG signature is 0x89; the letters follow it.
    EXPECT_EQ(std::string(sig + 1, 3), "PNG");
    in.close();
    fs::remove(good);

    // The disk fills on the way: the writer must not call that a success.
    EXPECT_FALSE(WritePng("/dev/full", 64, 64, pixels.data(), &why));
    EXPECT_EQ(why, "No space left on device");
    // The file was removed above, so no folder can be found under it; the reason argument may be
    // left out.
    EXPECT_FALSE(WritePng((good / "no-such-folder" / "x.png").string(), 1, 1, pixels.data()));
}

}  // namespace
}  // namespace engine
