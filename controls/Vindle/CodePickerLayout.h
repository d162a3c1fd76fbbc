#pragma once

#include <cstdint>

namespace vindle {

// Which boxes the code file picker shows; a value outside the three is stored as it comes.
enum class enumShowControl : std::int32_t { ShowDescriptionOnly = 0, ShowCodeOnly = 1, ShowBoth = 2 };

// One part of the control, in twips, in the control's own coordinates.
struct PartGeometry {
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;
    bool visible = true;

    float right() const { return left + width; }
};

// The three parts of the code file picker as the layout leaves them. Each step changes only
// what it names, so the geometry is carried from one layout run to the next.
struct CodePickerLayout {
    static constexpr float DefaultCodeWidth = 855;
    static constexpr float DefaultDescriptionWidth = 2175;
    static constexpr float DefaultHeight = 315;
    static constexpr float ButtonWidth = 315;
    static constexpr float Gap = 10;

    PartGeometry code{0, 0, DefaultCodeWidth, DefaultHeight, true};
    PartGeometry description{DefaultCodeWidth + Gap, 0, DefaultDescriptionWidth, DefaultHeight, true};
    PartGeometry button{DefaultCodeWidth + DefaultDescriptionWidth + 2 * Gap, 0, ButtonWidth, DefaultHeight, true};

    // The natural layout at the left edge `left`: default widths side by side, all at top 0.
    void positionBoxes(enumShowControl mode, float left = 0);
    // Spreads the boxes over the control's width and height; in ShowBoth the free width is
    // shared by the two shares.
    void resizeBoxes(enumShowControl mode, float width, float height, float codeShare, float descriptionShare);
};

}  // namespace vindle
