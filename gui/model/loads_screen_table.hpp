#pragma once
// The Loads screen as data: its seven pages, the frames on them and its value boxes, each box with its
// page, frame, control index (its ControlsInfo code), Tag (store address), caption and design unit. The
// screen builds itself from these tables; the rules of its option buttons are in loads_options.hpp.
#include "model/control_names.hpp"

#include <span>

namespace corvane {

inline constexpr int kLoadsPageCount = 7;

// A page: the caption of its page-selection button DisplayOpt(i) and of its frame LoadingFrame(i).
struct LoadsPage {
    const char* option;
    const char* caption;
};
std::span<const LoadsPage> loadsPages();

// A frame by its control array and index: Frame(k), RFSFrame(0), LoadTypeFrame(k). A null array is the
// page itself.
struct FrameRef {
    QLatin1String array;
    int index;
};
inline constexpr FrameRef kOnPage{QLatin1String(), -1};

// A frame of a page, inside `parent`; a hidden frame is kept out of sight and out of the
// configuration's reach.
struct LoadsFrame {
    FrameRef frame;
    int page;
    FrameRef parent;
    const char* caption;
    bool hidden;
};
// In building order: every parent before its children.
std::span<const LoadsFrame> loadsFrames();

// A value box Dim_text(code) with its caption label Dim_Label(code) and unit label Dim_Unit(code). An
// empty caption: the option button beside the box names it.
struct LoadsBox {
    int page;
    FrameRef frame;
    int code;
    int tag;
    const char* caption;
    const char* unit;
};
// In page and frame order, as the boxes stand.
std::span<const LoadsBox> loadsBoxes();

}  // namespace corvane
