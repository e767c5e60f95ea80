// The texts of an entry: single-byte texts without a length limit of their
// own, each held in one pointer. A store holds a hundred thousand entries
// with three texts each; most ordinal and weekday texts are empty and cost
// nothing, and a text read from a file lives in its store's text blocks
// rather than in a heap allocation of its own.
//
// Callers read a text as they would a std::string (it converts to one);
// assigning or changing it gives it a heap allocation of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace store {

// Blocks of texts that live as long as their store: many small texts share
// one allocation, and none is freed on its own.
class TextBlocks {
public:
    TextBlocks() = default;
    TextBlocks(const TextBlocks&) = delete;
    TextBlocks& operator=(const TextBlocks&) = delete;

    // Room for a text's header, its characters and a zero.
    char* Allocate(std::size_t bytes);
    std::size_t BytesHeld() const { return m_held; }

private:
    using Block = std::unique_ptr<char[]>;
    std::vector<Block> m_blocks;
    char* m_free = nullptr;
    std::size_t m_left = 0;
    std::size_t m_lastBlockBytes = 0;
    std::size_t m_held = 0;
};

class EntryText {
public:
    static constexpr std::size_t npos = std::string::npos;

    EntryText() = default;
    explicit EntryText(std::string_view text) { Assign(text); }
    EntryText(const EntryText& other) { Assign(other.view()); }
    // A text in blocks is copied, not taken: the blocks belong to the store
    // of the entry it came from.
    EntryText(EntryText&& other) noexcept;
    ~EntryText() { Release(); }

    EntryText& operator=(const EntryText& other);
    EntryText& operator=(EntryText&& other) noexcept;
    EntryText& operator=(std::string_view text);
    EntryText& operator=(const std::string& text) { return *this = std::string_view(text); }
    EntryText& operator=(const char* text) { return *this = std::string_view(text); }
    // The same text placed in blocks instead of the heap.
    void AssignIn(TextBlocks& blocks, std::string_view text);

    std::size_t size() const { return m_chars ? Header() & kSizeMask : 0; }
    std::size_t length() const { return size(); }
    bool empty() const { return m_chars == nullptr; }
    const char* data() const { return m_chars ? m_chars : ""; }
    const char* c_str() const { return data(); }
    char operator[](std::size_t i) const { return m_chars[i]; }
    std::string_view view() const { return std::string_view(data(), size()); }
    operator std::string() const { return std::string(data(), size()); }

    std::size_t find(std::string_view what, std::size_t from = 0) const { return view().find(what, from); }
    std::size_t find(char c, std::size_t from = 0) const { return view().find(c, from); }
    std::string substr(std::size_t at = 0, std::size_t count = npos) const;

    EntryText& operator+=(std::string_view more);
    EntryText& operator+=(char c) { return *this += std::string_view(&c, 1); }
    // Cuts the text to its first count characters (or pads it with zeros).
    void resize(std::size_t count);

private:
    // The characters are preceded by a 32-bit header, their count with the
    // top bit set for a text in blocks, and followed by a zero.
    static constexpr uint32_t kInBlocks = 0x80000000u;
    static constexpr uint32_t kSizeMask = 0x7FFFFFFFu;
    static constexpr std::size_t kHeaderBytes = sizeof(uint32_t);

    uint32_t Header() const;
    void Assign(std::string_view text);
    void Release();
    // Makes the text the first keep characters of the present one followed
    // by tail, in a heap allocation of its own.
    void Rebuild(std::size_t keep, std::string_view tail);

    char* m_chars = nullptr;  // null for the empty text
};

inline bool operator==(const EntryText& a, const EntryText& b) { return a.view() == b.view(); }
inline bool operator==(const EntryText& a, std::string_view b) { return a.view() == b; }
inline bool operator==(const EntryText& a, const std::string& b) { return a.view() == b; }
inline bool operator==(const EntryText& a, const char* b) { return a.view() == b; }
inline bool operator==(std::string_view a, const EntryText& b) { return b == a; }
inline bool operator==(const std::string& a, const EntryText& b) { return b == a; }
inline bool operator==(const char* a, const EntryText& b) { return b == a; }
inline bool operator!=(const EntryText& a, const EntryText& b) { return !(a == b); }
inline bool operator!=(const EntryText& a, std::string_view b) { return !(a == b); }
inline bool operator!=(const EntryText& a, const std::string& b) { return !(a == b); }
inline bool operator!=(const EntryText& a, const char* b) { return !(a == b); }
inline bool operator!=(std::string_view a, const EntryText& b) { return !(b == a); }
inline bool operator!=(const std::string& a, const EntryText& b) { return !(b == a); }
inline bool operator!=(const char* a, const EntryText& b) { return !(b == a); }

std::string operator+(const EntryText& a, std::string_view b);
std::string operator+(const EntryText& a, const std::string& b);
std::string operator+(const EntryText& a, const char* b);
std::string operator+(std::string_view a, const EntryText& b);
std::string operator+(const std::string& a, const EntryText& b);
std::string operator+(const char* a, const EntryText& b);

std::ostream& operator<<(std::ostream& out, const EntryText& text);

}  // namespace store
