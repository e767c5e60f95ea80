/*
 * Keeps each entry text as one pointer to its characters, which follow a 32-bit header and end
 * with a zero. The header holds the length, and its top bit marks a text in blocks. TextBlocks
 * hands out room one piece after another from growing blocks for texts placed with AssignIn.
 * Assigning, appending or resizing builds a fresh heap copy through HeapText. Release frees only
 * heap texts, because block texts live until their TextBlocks goes. Each changing call builds the
 * new text before it releases the old one, so a source that views the present characters is still
 * readable.
 */
#include "store/EntryText.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <ostream>
#include <utility>

#include "store/StoreHost.h"

namespace store {

namespace {
// The blocks grow from small, for a store of a few entries, to a size at
// which a file's texts take a few hundred of them and the last one wastes
// little.
constexpr std::size_t kFirstTextBlockBytes = 1024;
constexpr std::size_t kTextBlockBytes = 64 * 1024;
}  // namespace

char* TextBlocks::Allocate(std::size_t bytes)
{
    if (bytes > m_left) {
        // Regular blocks double from 1024 up to 65536 bytes. After a 1024-byte block, regular is
        // 2048, and a request of 600 bytes is over 512, so it gets a block of its own. That block
        // leaves m_free, m_left and m_lastBlockBytes unchanged.
        const std::size_t regular
            = m_blocks.empty() ? kFirstTextBlockBytes : std::min(2 * m_lastBlockBytes, kTextBlockBytes);
        // A text longer than a quarter block gets one of its own; the room
        // left in the current block stays for the next short texts.
        if (bytes > regular / 4) {
            Block own(new char[bytes]);
            m_blocks.push_back(std::move(own));
            m_held += bytes;
            return m_blocks.back().get();
        }
        // Not zeroed: every byte handed out is written first.
        Block block(new char[regular]);
        m_blocks.push_back(std::move(block));
        // Texts are written one after the other until the block is full.
        BringInPages(m_blocks.back().get(), regular);
        m_held += regular;
        m_lastBlockBytes = regular;
        m_free = m_blocks.back().get();
        m_left = regular;
    }
    // Pieces are not aligned: bytes already counts the header, so the next text starts right after
    // this one's zero.
    char* at = m_free;
    m_free += bytes;
    m_left -= bytes;
    return at;
}

uint32_t EntryText::Header() const
{
    uint32_t header;
    // Copied rather than read through a cast, because a text in blocks may start at any address.
    std::memcpy(&header, m_chars - kHeaderBytes, sizeof header);
    return header;
}

namespace {

char* WriteText(char* at, uint32_t header, std::string_view first, std::string_view second)
{
    std::memcpy(at, &header, sizeof header);
    char* chars = at + sizeof header;
    if (!first.empty())
        std::memcpy(chars, first.data(), first.size());
    if (!second.empty())
        std::memcpy(chars + first.size(), second.data(), second.size());
    // This zero is what lets c_str hand out the characters directly.
    chars[first.size() + second.size()] = '\0';
    return chars;
}

char* HeapText(std::string_view first, std::string_view second)
{
    const std::size_t size = first.size() + second.size();
    // A larger length would reach the top bit, which marks a text in blocks. The heap header
    // leaves that bit clear, so Release frees the text.
    if (size > 0x7FFFFFFFu)
        throw std::bad_alloc();
    char* at = static_cast<char*>(::operator new(sizeof(uint32_t) + size + 1));
    return WriteText(at, static_cast<uint32_t>(size), first, second);
}

}  // namespace

void EntryText::Release()
{
    if (m_chars && (Header() & kInBlocks) == 0)
        ::operator delete(m_chars - kHeaderBytes);
    m_chars = nullptr;
}

void EntryText::Assign(std::string_view text)
{
    // An empty text stays null and holds no allocation.
    char* fresh = text.empty() ? nullptr : HeapText(text, {});
    Release();
    m_chars = fresh;
}

void EntryText::AssignIn(TextBlocks& blocks, std::string_view text)
{
    if (text.size() > kSizeMask)
        throw std::bad_alloc();
    char* fresh = nullptr;
    if (!text.empty())
        fresh = WriteText(blocks.Allocate(kHeaderBytes + text.size() + 1),
                          static_cast<uint32_t>(text.size()) | kInBlocks, text, {});
    Release();
    m_chars = fresh;
}

void EntryText::Rebuild(std::size_t keep, std::string_view tail)
{
    // The kept characters are copied from the present text before Release frees it.
    char* fresh = keep + tail.size() == 0 ? nullptr : HeapText(std::string_view(data(), keep), tail);
    Release();
    m_chars = fresh;
}

EntryText::EntryText(EntryText&& other) noexcept { *this = std::move(other); }

EntryText& EntryText::operator=(const EntryText& other)
{
    if (this != &other)
        Assign(other.view());
    return *this;
}

EntryText& EntryText::operator=(EntryText&& other) noexcept
{
    if (this == &other)
        return *this;
    // Only a heap text changes owner; a text in blocks is copied, so this text never points into
    // another store's blocks.
    if (other.m_chars && (other.Header() & kInBlocks) == 0) {
        Release();
        m_chars = other.m_chars;
        other.m_chars = nullptr;
    } else {
        Assign(other.view());
    }
    return *this;
}

EntryText& EntryText::operator=(std::string_view text)
{
    Assign(text);
    return *this;
}

std::string EntryText::substr(std::size_t at, std::size_t count) const { return std::string(view().substr(at, count)); }

EntryText& EntryText::operator+=(std::string_view more)
{
    if (!more.empty())
        Rebuild(size(), more);
    return *this;
}

void EntryText::resize(std::size_t count)
{
    const std::size_t now = size();
    if (count < now)
        Rebuild(count, {});
    else if (count > now)
        Rebuild(now, std::string(count - now, '\0'));
}

std::string operator+(const EntryText& a, std::string_view b)
{
    std::string r(a);
    r.append(b.data(), b.size());
    return r;
}
std::string operator+(const EntryText& a, const std::string& b) { return a + std::string_view(b); }
std::string operator+(const EntryText& a, const char* b) { return a + std::string_view(b); }
std::string operator+(std::string_view a, const EntryText& b)
{
    std::string r(a);
    r.append(b.data(), b.size());
    return r;
}
std::string operator+(const std::string& a, const EntryText& b) { return std::string_view(a) + b; }
std::string operator+(const char* a, const EntryText& b) { return std::string_view(a) + b; }

std::ostream& operator<<(std::ostream& out, const EntryText& text)
{
    return out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace store
