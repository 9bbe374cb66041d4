#include "model/layout_rules.hpp"

#include <cmath>

namespace corvane {

TwipSize enforceMinimumSize(int screen, TwipSize size)
{
    TwipSize minimum;
    switch (screen) {
    case 1:
        minimum = {0, 6000};
        break;
    case 2:
        minimum = {8370, 4200};
        break;
    case 3:
        minimum = {8370, 4000};
        break;
    default:
        return size;
    }
    if (size.width < minimum.width) {
        size.width = minimum.width;
    }
    if (size.height < minimum.height) {
        size.height = minimum.height;
    }
    return size;
}

TwipSize fitPicture(TwipSize picture, TwipSize area)
{
    if (picture.width <= 0 || area.width <= 0) {
        return picture;
    }
    const double rp = static_cast<double>(picture.height) / picture.width;
    const double ra = static_cast<double>(area.height) / area.width;
    if (rp >= ra) {
        return {static_cast<int>(std::lround(area.height / rp)), area.height};
    }
    return {area.width, static_cast<int>(std::lround(area.width * rp))};
}

std::optional<ScrollBarPlace> geometryScrollBar(int formHeight, int contentHeight)
{
    const int top = kGeometryFrameTop;
    if (top + contentHeight <= formHeight - 550) {
        return std::nullopt;
    }
    return ScrollBarPlace{top, formHeight - top - 550, top + 1000 + contentHeight - formHeight - 550, std::nullopt};
}

std::optional<ScrollBarPlace> pageScrollBar(int pageTop, const PagePlace& page, int formHeight)
{
    if (pageTop + page.height <= formHeight - 650) {
        return std::nullopt;
    }
    int maximum = pageTop + pageTop + page.height - formHeight;
    if (maximum < 0) {
        maximum = 500;
    }
    return ScrollBarPlace{pageTop, formHeight - pageTop - 650, maximum, page.left + page.width + 250};
}

std::array<TwipPoint, 3> variableFramePlaces(TwipSize form)
{
    return {TwipPoint{(form.width - kVariableFrameWidths[0]) / 2, form.height - 1800},
            TwipPoint{(form.width - kVariableFrameWidths[1]) / 2, 390}, TwipPoint{60, form.height / 2}};
}

TwipRect enlargedPicture(TwipSize picture, TwipSize form)
{
    if (picture.width <= 0 || picture.height <= 0) {
        return {0, 0, picture.width, picture.height};
    }
    double width = 0;
    double height = 0;
    if (form.height < form.width) {
        height = 0.8 * form.height;
        width = height * picture.width / picture.height;
    } else {
        width = 0.8 * form.width;
        height = width * picture.height / picture.width;
    }
    return {static_cast<int>(std::lround((form.width - width) / 2)), 0, static_cast<int>(std::lround(width)),
            static_cast<int>(std::lround(height))};
}

}  // namespace corvane

