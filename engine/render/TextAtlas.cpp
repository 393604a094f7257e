/*
 * Packs rendered texts into shared pages and takes the space back when their holders let go. place
 * tries the existing pages in order, adds a page when none has room, clears the slot and copies
 * the pixels. The returned hold calls release on its page when the last copy goes, and the live
 * counts kept there decide when a shelf or a whole page can be refilled.
 */
#include "engine/render/TextAtlas.h"

#include <SDL.h>

#include <cstring>  // std::memcpy of pixel rows

namespace engine {
namespace {

constexpr int kBorder = 2;              // transparent pixels around each text
constexpr int kShelfStep = 8;           // shelf heights are multiples of this
constexpr Uint32 kClear = 0x00FFFFFFu;  // transparent white, like text backgrounds

// Rounding lets texts of nearly equal height share shelves: 21 pixels become 25 with the borders,
// then 32.
int shelfHeightFor(int height) {
    const int padded = height + 2 * kBorder;
    return (padded + kShelfStep - 1) / kShelfStep * kShelfStep;
}

}  // namespace

// Holds remember a shelf by its index, so shelves must not be removed or reordered while a text on
// the page is live.
struct TextAtlas::Page {
    struct Shelf {
        int y = 0;
        int height = 0;
        int cursor = 0;  // next free x
        int live = 0;    // texts placed and still held
    };

    std::shared_ptr<Picture> picture;
    std::vector<Shelf> shelves;
    int nextShelfY = 0;
    int live = 0;

    static std::shared_ptr<Page> make() {
        SurfacePtr surface(
            SDL_CreateRGBSurfaceWithFormat(0, kPageSize, kPageSize, 32, SDL_PIXELFORMAT_ARGB8888));
        if (!surface) {
            return nullptr;
        }
        SDL_FillRect(surface.get(), nullptr, kClear);
        auto page = std::make_shared<Page>();
        page->picture = Picture::fromSurface(std::move(surface));
        return page->picture ? page : nullptr;
    }

    // A shelf with room for a slot `width` wide on a shelf of `height`; -1 when none.
    int shelfFor(int width, int height) {
        // First fit: a request for height 32 takes the first shelf 32 to 48 pixels high with
        // enough width left; only then is a new one opened.
        for (std::size_t i = 0; i < shelves.size(); ++i) {
            Shelf& shelf = shelves[i];
            if (shelf.live == 0 && shelf.cursor > 0) {
                clear({0, shelf.y, kPageSize, shelf.height});  // every text on it is gone
                shelf.cursor = 0;
            }
            // A shelf much taller than the text would waste the page.
            if (shelf.height >= height && shelf.height <= height + height / 2 &&
                shelf.cursor + width <= kPageSize) {
                return static_cast<int>(i);
            }
        }
        if (nextShelfY + height > kPageSize) {
            return -1;
        }
        shelves.push_back({nextShelfY, height, 0, 0});
        nextShelfY += height;
        return static_cast<int>(shelves.size()) - 1;
    }

    void clear(const PixelRect& area) {
        const SDL_Rect rect{area.x, area.y, area.width, area.height};
        SDL_FillRect(&picture->pixels(), &rect, kClear);
        picture->changed(area);
    }

    // The shelf is counted down before the page, as the list may be emptied next. With no live
    // text left, no hold can still carry an index into it. Old pixels stay until place clears
    // their slot.
    void release(int shelf) {
        --shelves[static_cast<std::size_t>(shelf)].live;
        if (--live == 0) {
            shelves.clear();
            nextShelfY = 0;
        }
    }
};

std::optional<TextAtlas::Placement> TextAtlas::place(const SDL_Surface& text) {
    if (text.format->format != SDL_PIXELFORMAT_ARGB8888 || text.w <= 0 || text.h <= 0 ||
        text.w > kMaxTextWidth || text.h > kMaxTextHeight) {
        return std::nullopt;
    }
    const int slotWidth = text.w + 2 * kBorder;
    const int shelfHeight = shelfHeightFor(text.h);
    std::shared_ptr<Page> page;
    int shelf = -1;
    for (const std::shared_ptr<Page>& candidate : pages_) {
        shelf = candidate->shelfFor(slotWidth, shelfHeight);
        if (shelf >= 0) {
            page = candidate;
            break;
        }
    }
    if (!page) {
        if (pages_.size() >= static_cast<std::size_t>(kMaxPages)) {
            return std::nullopt;
        }
        page = Page::make();
        if (!page) {
            return std::nullopt;
        }
        pages_.push_back(page);
        // This cannot fail on a new page: the largest text, 512 x 160, needs a slot 516 wide on a
        // shelf 168 high.
        shelf = page->shelfFor(slotWidth, shelfHeight);
    }

    Page::Shelf& row = page->shelves[static_cast<std::size_t>(shelf)];
    const PixelRect slot{row.cursor, row.y, slotWidth, row.height};
    const PixelRect rect{slot.x + kBorder, slot.y + kBorder, text.w, text.h};
    row.cursor += slotWidth;
    ++row.live;
    ++page->live;

    page->clear(slot);  // whatever an earlier text left there
    SDL_Surface& pixels = page->picture->pixels();
    for (int y = 0; y < text.h; ++y) {
        std::memcpy(
            static_cast<unsigned char*>(pixels.pixels) + (rect.y + y) * pixels.pitch + rect.x * 4,
            static_cast<const unsigned char*>(text.pixels) + y * text.pitch,
            static_cast<std::size_t>(text.w) * 4);
    }
    // The pointer is null on purpose: a shared_ptr still runs its deleter for it, but tests as
    // false. The captured page stays alive even if the atlas goes first.
    auto hold =
        std::shared_ptr<const void>(nullptr, [page, shelf](const void*) { page->release(shelf); });
    return Placement{page->picture, rect, std::move(hold)};
}

}  // namespace engine
