/*
 * Computes the picker's three part rectangles in twips, each step changing only the fields it
 * names so the rest carry over from the previous run.
 */
#include "controls/Vindle/CodePickerLayout.h"

namespace vindle {

void CodePickerLayout::positionBoxes(enumShowControl mode, float left)
{
    const auto place = [](PartGeometry& part, float at, float width) {
        part.left = at;
        part.top = 0;
        part.width = width;
        part.height = DefaultHeight;
    };
    switch (mode) {
    case enumShowControl::ShowDescriptionOnly:
        // With left 0 the description spans 0 to 2175 and the button spans 2185 to 2500. The
        // hidden code box keeps its previous geometry.
        place(description, left, DefaultDescriptionWidth);
        place(button, description.right() + Gap, ButtonWidth);
        code.visible = false;
        break;
    case enumShowControl::ShowCodeOnly:
        place(code, left, DefaultCodeWidth);
        place(button, code.right() + Gap, ButtonWidth);
        description.visible = false;
        break;
    // Any other value, ShowBoth included, puts code, description and button in a row. With left 0
    // the code spans 0 to 855, the description 865 to 3040 and the button 3050 to 3365.
    default:
        place(code, left, DefaultCodeWidth);
        place(description, code.right() + Gap, DefaultDescriptionWidth);
        place(button, description.right() + Gap, ButtonWidth);
        break;
    }
}

void CodePickerLayout::resizeBoxes(enumShowControl mode, float width, float height, float codeShare,
                                   float descriptionShare)
{
    // Width left for the boxes after the button; a 4365-twip control leaves 4050.
    const float free = width - button.width;
    switch (mode) {
    case enumShowControl::ShowCodeOnly:
        description.visible = false;
        code.visible = true;
        code.width = free - Gap;
        // The button starts one Gap past the box's right edge.
        button.left = code.left + free;
        break;
    case enumShowControl::ShowDescriptionOnly:
        description.visible = true;
        code.visible = false;
        description.width = free - Gap;
        button.left = description.left + free;
        break;
    case enumShowControl::ShowBoth:
        code.visible = true;
        description.visible = true;
        // With free 4050 and shares 0.2 and 0.8, the code box is 800 and the description is 3230.
        // The description sits flush against the code box, and the button is 15 past it.
        code.width = free * codeShare - Gap;
        description.width = free * descriptionShare - Gap;
        description.left = code.left + code.width;
        button.left = description.right() + 15;
        break;
    }
    // Reached for every mode, including values outside the three, which move nothing but still
    // take the new height.
    code.height = height;
    description.height = height;
    button.height = height;
}

}  // namespace vindle
