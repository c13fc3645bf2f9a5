// Image decoding: the decoder chosen by the file name, premultiplication of decoded
// memory, refusal of damaged, truncated and oversized images, and PNG, JPEG and WebP
// drawn on real GLES 3 with their colours.
#include "engine/graphics/ImageNatives.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/graphics/Drawable.h"
#include "engine/graphics/GL.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/Texture.h"
#include "runtime/String.h"
#include "tests/support/ImageFiles.h"
#include "tests/support/RendererFixture.h"
#include "tests/support/TempDir.h"

namespace ovix_test {
namespace {

// Four RGBA pixels: transparent, opaque, half-transparent, and a noisy opaque one.
const std::vector<uint8_t> kFour = {10, 20, 30, 0, 200, 100, 50, 255, 200, 100, 50, 128, 1, 2, 3, 255};

// Copies the decoded pixel bytes so they can be compared with vectors.
std::vector<uint8_t> pixelsOf(const DecodedImage& image) {
  const auto* p = reinterpret_cast<const uint8_t*>(image.pixels->data);
  return std::vector<uint8_t>(p, p + image.pixels->length);
}

java_lang_String__ref pathText(const std::string& path) { return jstrLatin1(path); }

TEST(ImageDecodingTest, MemoryIsPremultipliedFilesKeepTheirValues) {
  // Decoding from memory premultiplies alpha: the transparent pixel becomes zeros, and at alpha
  // 128, 200 * 128 / 255 gives 100, 100 gives 50 and 50 gives 25. Opaque pixels keep their bytes.
  const std::vector<uint8_t> premultiplied = {0, 0, 0, 0, 200, 100, 50, 255, 100, 50, 25, 128, 1, 2, 3, 255};
  for (const auto& bytes : {encodePng(kFour, 2, 2, 4), encodeWebp(kFour, 2, 2)}) {
    auto image = decodeImageMemory(bytes.data(), bytes.size());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 2);
    EXPECT_EQ(image->channels, 4);
    EXPECT_EQ(pixelsOf(*image), premultiplied);
  }
  TempDir dir;
  dir.write("four.png", encodePng(kFour, 2, 2, 4));
  dir.write("four.webp", encodeWebp(kFour, 2, 2));
  for (const char* name : {"four.png", "four.webp"}) {
    // Decoding from a file does not premultiply, so the bytes must match kFour itself.
    auto image = decodeImageFile(pathText(dir.file(name)));
    ASSERT_TRUE(image) << name;
    // The WebP encoder may drop the colour under alpha 0; compare from the second pixel.
    std::vector<uint8_t> got = pixelsOf(*image);
    ASSERT_EQ(got.size(), kFour.size());
    EXPECT_TRUE(std::equal(got.begin() + 4, got.end(), kFour.begin() + 4)) << name;
  }
  // Fewer channels are left as they are.
  auto grey = encodePng({7, 9}, 2, 1, 1);
  // A one-channel image has no alpha, so its bytes come back unchanged.
  auto g = decodeImageMemory(grey.data(), grey.size());
  ASSERT_TRUE(g);
  EXPECT_EQ(g->channels, 1);
  EXPECT_EQ(pixelsOf(*g), (std::vector<uint8_t>{7, 9}));
}

TEST(ImageDecodingTest, TheNameChoosesTheDecoder) {
  TempDir dir;
  std::vector<uint8_t> w = encodeWebp(kFour, 2, 2);
  // Only a lowercase extension narrows the decoder. A WebP named .png is refused, as is a PNG
  // named .webp. The uppercase .PNG and a name without an extension let any format through. A
  // missing file and a null path give no image.
  dir.write("really-webp.png", w);  // PNG or JPEG only: fails
  dir.write("really-webp.PNG", w);  // not "png": any format
  dir.write("really-webp", w);
  dir.write("really-png.webp", encodePng(kFour, 2, 2, 4));
  EXPECT_FALSE(decodeImageFile(pathText(dir.file("really-webp.png"))));
  EXPECT_TRUE(decodeImageFile(pathText(dir.file("really-webp.PNG"))));
  EXPECT_TRUE(decodeImageFile(pathText(dir.file("really-webp"))));
  EXPECT_FALSE(decodeImageFile(pathText(dir.file("really-png.webp"))));
  EXPECT_FALSE(decodeImageFile(pathText(dir.file("missing.png"))));
  EXPECT_FALSE(decodeImageFile(nullptr));
}

TEST(ImageDecodingTest, DamagedTruncatedAndOversizedImagesAreRefused) {
  // A noisy image so that its WebP is longer than one read chunk.
  const int side = 160;
  std::vector<uint8_t> noise(side * side * 4);
  // Fixed-seed linear congruential noise; the top byte of each step makes every run produce the
  // same image, which compresses badly.
  uint32_t seed = 12345;
  for (auto& b : noise) {
    seed = seed * 1103515245u + 12345u;
    b = static_cast<uint8_t>(seed >> 24);
  }
  std::vector<uint8_t> big = encodeWebp(noise, side, side);
  // The file must span more than two 16384-byte read chunks, so the cuts below land past the first
  // chunk as well as inside it.
  ASSERT_GT(big.size(), 2u * 16384);
  TempDir dir;
  dir.write("whole.webp", big);
  EXPECT_TRUE(decodeImageFile(pathText(dir.file("whole.webp"))));
  // Cut 64 bytes short of the end, 100 bytes into the second chunk, exactly on the chunk boundary,
  // and after 40 bytes: each is refused both from a file and from memory.
  for (size_t cut : {big.size() - 64, size_t{16384} + 100, size_t{16384}, size_t{40}}) {
    std::vector<uint8_t> part(big.begin(), big.begin() + static_cast<long>(cut));
    dir.write("cut.webp", part);
    EXPECT_FALSE(decodeImageFile(pathText(dir.file("cut.webp")))) << cut;
    EXPECT_FALSE(decodeImageMemory(part.data(), part.size())) << cut;
  }
  std::vector<uint8_t> p = encodePng(kFour, 2, 2, 4);
  // Half a PNG is refused from memory as well.
  p.resize(p.size() / 2);
  EXPECT_FALSE(decodeImageMemory(p.data(), p.size()));
  const uint8_t junk[] = {1, 2, 3, 4, 5, 6, 7, 8};
  EXPECT_FALSE(decodeImageMemory(junk, sizeof junk));
  // Over 8192 pixels on a side: refused from the header alone.
  std::vector<uint8_t> wide(8193, 0x80);
  auto widePng = encodePng(wide, 8193, 1, 1);
  EXPECT_FALSE(decodeImageMemory(widePng.data(), widePng.size()));
  dir.write("wide.png", widePng);
  EXPECT_FALSE(decodeImageFile(pathText(dir.file("wide.png"))));
  std::vector<uint8_t> edge(8192, 0x80);
  auto edgePng = encodePng(edge, 8192, 1, 1);
  EXPECT_TRUE(decodeImageMemory(edgePng.data(), edgePng.size()));
}

class ImageNativesRealGLTest : public RealRendererTest {
 protected:
  void expectPixel(int x, int y, Rgba expected, int tolerance) {
    // Reads back the pixel from the headless context and compares each channel with the given
    // tolerance.
    Rgba actual = context->pixel(x, y);
    EXPECT_TRUE(near(actual, expected, tolerance))
        << "at (" << x << ", " << y << "): " << toString(actual) << ", expected "
        << toString(expected);
  }
};

// 16 x 16 blocks: red, green on top; blue, yellow below.
std::vector<uint8_t> blocks(int channels) {
  // A 32 x 32 image; (y / 16) * 2 + x / 16 picks the quadrant, for example x 20, y 5 gives index
  // 1, green. Four channels add opaque alpha.
  std::vector<uint8_t> out;
  const uint8_t colours[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}};
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      const uint8_t* c = colours[(y / 16) * 2 + x / 16];
      out.insert(out.end(), c, c + 3);
      if (channels == 4) out.push_back(255);
    }
  }
  return out;
}

TEST_F(ImageNativesRealGLTest, PngJpegAndWebpDrawWithTheirColours) {
  TempDir dir;
  dir.write("blocks.png", encodePng(blocks(3), 32, 32, 3));
  dir.write("blocks.jpg", encodeJpeg(blocks(3), 32, 32));
  dir.write("blocks.webp", encodeWebp(blocks(4), 32, 32));
  const char* names[] = {"blocks.png", "blocks.jpg", "blocks.webp"};
  // Opaque black background, so every sample below shows only the drawn image.
  ovix_GL::clear(static_cast<jint>(0xFF000000));
  for (int i = 0; i < 3; ++i) {
    ovix_Image__ref image = nativeLoadImageFile(pathText(dir.file(names[i])));
    ASSERT_TRUE(image) << names[i];
    EXPECT_EQ(image->width, 32);
    // Format 3 is expected for all three files, the opaque WebP included.
    EXPECT_EQ(image->getTexture()->getFormat(), 3) << names[i];  // opaque WebP: RGB
    // The images go at x 10, 55 and 100 with y 10.
    image->drawAnchored(0, static_cast<float>(10 + 45 * i), 10);
  }
  EXPECT_EQ(context->error(), 0u);
  for (int i = 0; i < 3; ++i) {
    int x = 10 + 45 * i;
    int tolerance = i == 1 ? 12 : 1;  // JPEG is lossy even at full quality
    // Offsets 8 and 24 (y 18 and 34) hit the centre of each 16-pixel block, away from edges where
    // filtering or JPEG blur would blend colours.
    expectPixel(x + 8, 18, {255, 0, 0, 255}, tolerance);
    expectPixel(x + 24, 18, {0, 255, 0, 255}, tolerance);
    expectPixel(x + 8, 34, {0, 0, 255, 255}, tolerance);
    expectPixel(x + 24, 34, {255, 255, 0, 255}, tolerance);
  }
  // From bytes: half-transparent white, premultiplied, over black gives grey.
  std::vector<uint8_t> half(4 * 4 * 4, 255);
  // White with alpha 128, premultiplied to 128, 128, 128, which over black leaves that grey.
  for (size_t i = 3; i < half.size(); i += 4) half[i] = 128;
  std::vector<uint8_t> bytes = encodePng(half, 4, 4, 4);
  // Three leading zero bytes test that the offset argument skips them.
  Bytes padded(3 + bytes.size(), 0);
  std::copy(bytes.begin(), bytes.end(), padded.begin() + 3);
  byte__array__ref array = byteArrayOf(padded);
  ovix_Image__ref image = nativeLoadImageBytes(array, 3, static_cast<jint>(bytes.size()));
  ASSERT_TRUE(image);
  image->drawAnchored(0, 10, 80);
  // (11, 81) lies inside the 4 x 4 image drawn at (10, 80).
  expectPixel(11, 81, {128, 128, 128, 255}, 1);
  // One byte late misses the PNG signature; a negative offset and a null array are refused as
  // well.
  EXPECT_FALSE(nativeLoadImageBytes(array, 4, static_cast<jint>(bytes.size())));
  EXPECT_FALSE(nativeLoadImageBytes(array, -1, 4));
  EXPECT_FALSE(nativeLoadImageBytes(nullptr, 0, 0));
}

}  // namespace
}  // namespace ovix_test
