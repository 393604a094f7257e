// Shared pages for small rendered texts. Every label having a picture of its
// own would cost one draw call per label; texts packed into a few pages draw
// together (the renderer batches quads of one page).
//
// Pages are 1024 x 1024, filled in shelves (rows of texts of similar height)
// with a transparent border around each text so that filtering never picks
// up a neighbour. A shelf is reused once every text on it is gone, a page is
// cleared once it holds no text. Texts too large for a shelf, or arriving when
// every page is full, get no place (the caller gives them a picture of their own).
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/render/Picture.h"
#include "engine/render/PixelRect.h"

struct SDL_Surface;

namespace engine {

class TextAtlas {
  public:
    static constexpr int kPageSize = 1024;
    static constexpr int kMaxPages = 4;
    static constexpr int kMaxTextWidth = 512;
    static constexpr int kMaxTextHeight = 160;

    struct Placement {
        std::shared_ptr<Picture> page;
        PixelRect rect;                    // where the text is on the page
        std::shared_ptr<const void> hold;  // the place stays taken while this lives
    };

    // Copies an ARGB8888 text picture into a page.
    std::optional<Placement> place(const SDL_Surface& text);

    std::size_t pageCount() const { return pages_.size(); }

  private:
    struct Page;
    std::vector<std::shared_ptr<Page>> pages_;
};

}  // namespace engine
