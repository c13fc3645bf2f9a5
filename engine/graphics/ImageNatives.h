// The natives of image decoding over the image back end in use (ImageBackend.h): PNG,
// JPEG and WebP into a new texture and an image covering it. Every failure gives null,
// silently; a caller that reports it asks nativeImageProblem why.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/graphics/Forward.h"
#include "engine/graphics/ImageBackend.h"
#include "runtime/Array.h"

// The file a content path names. By the text after the path's last '.': "png"/"jpg"
// admit PNG or JPEG, "webp" WebP only, anything else any of the three; the file's
// signature decides among them. Stored values are kept (not premultiplied).
// `why`, when given, says why there is no image.
std::optional<DecodedImage> decodeImageFile(const java_lang_String__ref& path,
                                            std::string* why = nullptr);
// PNG, JPEG or WebP by the signature; a 4-channel result is premultiplied by its alpha.
// maxSide above 0 refuses a larger picture before its pixels are decoded.
std::optional<DecodedImage> decodeImageMemory(const uint8_t* bytes, size_t length,
                                              int maxSide = 0);
// A texture of the image's size and channel-count format with the pixels uploaded, and
// an image over the whole of it.
ovix_Image__ref createImageFromPixels(const DecodedImage& image);

ovix_Image__ref nativeLoadImageFile(const java_lang_String__ref& path);
// For a caller whose nativeLoadImageFile gave null: the file and why it gives no image
// ("…/images/font-0.png: cannot open: No such file or directory").
java_lang_String__ref nativeImageProblem(const java_lang_String__ref& path);
// Null for a range outside the array; maxSide as for decodeImageMemory.
ovix_Image__ref nativeLoadImageBytes(const byte__array__ref& bytes, jint offset, jint length,
                                     jint maxSide = 0);
