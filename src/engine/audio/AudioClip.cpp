/*
 * Turns the bytes of a WAV file into 16-bit samples held in memory. LoadFile fetches the bytes and
 * FromWav walks their chunks with a Reader, whose offset moves on with each read. The format is
 * checked only after the walk, and then the data is decoded sample by sample. Malformed input
 * leaves through Reader::Fail as a DamagedResource, so no half-read clip gets out.
 */
#include "engine/audio/AudioClip.h"

#include <cstring>

#include "engine/core/Files.h"
#include "engine/scene/Resources.h"

namespace veil {

namespace {

/// Reads little-endian fields from the bytes of a file, failing on anything past the end.
class Reader {
public:
    // Keeps references, so both strings must outlive the reader.
    Reader(const std::string& bytes, const std::string& name) : _bytes(bytes), _name(name) {}

    std::size_t Offset() const { return _offset; }
    // Cannot wrap below zero, because Seek and Take never let the offset pass the end.
    std::size_t Left() const { return _bytes.size() - _offset; }
    void Seek(std::size_t offset) {
        if (offset > _bytes.size()) Fail("it ends early");
        _offset = offset;
    }
    std::string Tag() { return std::string(Take(4), 4); }
    std::uint32_t U32() { return Unsigned(4); }
    std::uint16_t U16() { return static_cast<std::uint16_t>(Unsigned(2)); }
    const char* Take(std::size_t count) {
        // Compares with what is left instead of adding to the offset, so a huge count cannot
        // overflow the sum.
        if (count > Left()) Fail("it ends early");
        const char* at = _bytes.data() + _offset;
        _offset += count;
        return at;
    }
    [[noreturn]] void Fail(const std::string& why) const {
        throw DamagedResource(fmt::format("{} is not a WAV sound: {}", _name, why));
    }

private:
    std::uint32_t Unsigned(int size) {
        const auto* at = reinterpret_cast<const unsigned char*>(Take(size));
        std::uint32_t value = 0;
        // Goes from the last byte to the first, as the lowest byte is stored first: 10 27 00 00 in
        // hex gives 0x2710, which is 10000.
        for (int i = size - 1; i >= 0; --i) value = value << 8 | at[i];
        return value;
    }

    const std::string& _bytes;
    const std::string& _name;
    std::size_t _offset = 0;
};

std::int16_t DecodeSample(const unsigned char* at, int bits, bool isFloat) {
    if (isFloat) {
        float value;
        // Copied because the bytes may not be aligned for a float.
        std::memcpy(&value, at, sizeof value);
        // NaN and infinity become silence; a NaN would pass through the clamp in Quantise and has
        // no integer to round to.
        return AudioClip::Quantise(std::isfinite(value) ? value : 0.0f);
    }
    switch (bits) {
        // 8-bit samples are unsigned with silence at 128, so 0 becomes -32768 and 255 becomes
        // 32512.
        case 8: return static_cast<std::int16_t>((at[0] - 128) * 256);
        // The cast brings back the sign: FF FF joins to 65535 and ends as -1.
        case 16: return static_cast<std::int16_t>(at[0] | at[1] << 8);
        // The wider formats keep their top 16 bits.
        case 24: return static_cast<std::int16_t>(at[1] | at[2] << 8);
        default: return static_cast<std::int16_t>(at[2] | at[3] << 8);
    }
}

}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, int channels,
                     std::vector<std::int16_t> samples)
    : _name(std::move(name)),
      _sampleRate(sampleRate),
      _channels(channels),
      _samples(std::move(samples)) {}

// The other constructor first makes room for every sample, which the transform then overwrites in
// place.
AudioClip::AudioClip(std::string name, int sampleRate, int channels,
                     const std::vector<float>& samples)
    : AudioClip(std::move(name), sampleRate, channels, std::vector<std::int16_t>(samples.size())) {
    std::ranges::transform(samples, _samples.begin(), Quantise);
}

// The clamp comes before the cast since 16 bits are not symmetric: 1.0 scales to 32768 and is held
// at 32767, while -1.0 fits exactly as -32768.
std::int16_t AudioClip::Quantise(float sample) {
    return static_cast<std::int16_t>(
        std::lround(std::clamp(sample * 32768.0f, -32768.0f, 32767.0f)));
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::filesystem::path& file) {
    const std::optional<std::string> bytes = ReadFile(file);
    if (!bytes) throw DamagedResource(fmt::format("{} cannot be read", file.string()));
    return FromWav(*bytes, file.stem().string());
}

std::shared_ptr<AudioClip> AudioClip::FromWav(const std::string& bytes, std::string name) {
    Reader in(bytes, name);
    if (in.Tag() != "RIFF") in.Fail("no RIFF header");
    // The size in the header is skipped; the walk goes by the bytes that are really there.
    in.U32();
    if (in.Tag() != "WAVE") in.Fail("no WAVE form");

    int format = 0, channels = 0, bits = 0;
    std::uint32_t rate = 0;
    const char* data = nullptr;
    std::size_t dataSize = 0;
    // A chunk opens with 8 bytes, its tag and its size; a shorter tail is ignored.
    while (in.Left() >= 8 && !data) {
        const std::string tag = in.Tag();
        const std::uint32_t size = in.U32();
        // Chunks are padded to an even length, so a size of 5 moves on by 6. Worked out before the
        // body is read, so the walk lands right however many fields a branch takes.
        const std::size_t next = in.Offset() + size + (size & 1);
        if (tag == "fmt ") {
            if (size < 16) in.Fail("its format chunk is short");
            format = in.U16();
            channels = in.U16();
            rate = in.U32();
            // The byte rate and the block size are passed over; the frame size is computed below
            // from bits and channels.
            in.U32();
            in.U16();
            bits = in.U16();
            // An extensible header names the real format in the first two bytes of its GUID.
            if (format == 0xFFFE && size >= 40) {
                // Steps over the extension's length, valid bits and channel mask to reach the
                // GUID.
                in.Take(8);
                format = in.U16();
            }
        } else if (tag == "data") {
            // The channel count stays 0 until a format chunk sets it, so it also tells whether one
            // has come.
            if (!channels) in.Fail("its data comes before its format");
            // A file cut short keeps the frames it still has.
            dataSize = std::min<std::size_t>(size, in.Left());
            // Points into `bytes` without copying. An empty chunk still gives a pointer that is
            // not null, and so a clip of no frames.
            data = in.Take(dataSize);
            break;
        }
        // Held to the end, so a missing pad byte or an overlong last chunk ends the loop and the
        // checks below decide.
        in.Seek(std::min(next, bytes.size()));
    }
    if (!channels) in.Fail("it has no format chunk");
    if (!data) in.Fail("it has no data chunk");
    const bool isFloat = format == 3 && bits == 32;
    if (!isFloat && (format != 1 || (bits != 8 && bits != 16 && bits != 24 && bits != 32))) {
        in.Fail(fmt::format("format {} with {} bits is not supported", format, bits));
    }
    if (channels < 1 || channels > 2) in.Fail(fmt::format("{} channels", channels));
    if (rate < 1000 || rate > 384000) in.Fail(fmt::format("a rate of {} Hz", rate));

    const std::size_t frameBytes = std::size_t(bits / 8) * channels;
    // Drops a trailing part of a frame: 10 bytes of 16-bit stereo, at 4 bytes a frame, give 2
    // frames. The checks above keep the divisor from being 0.
    const std::size_t frames = dataSize / frameBytes;
    std::vector<std::int16_t> samples(frames * channels);
    const auto* at = reinterpret_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < samples.size(); ++i, at += bits / 8) {
        samples[i] = DecodeSample(at, bits, isFloat);
    }
    // The reader refers to `name`, so it must not fail any more once the name has moved away.
    return std::make_shared<AudioClip>(std::move(name), static_cast<int>(rate), channels,
                                       std::move(samples));
}

}  // namespace veil
