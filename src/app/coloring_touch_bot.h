#pragma once
// The painting bot of --autoplay in the coloring screen: it plays as a child would, through
// real touches only (taps at the centre of the buttons it sees, drags across the page): it
// picks a tool, a colour or a pattern, draws strokes and fills areas, undoes now and then and
// keeps a picture with the capture button; after a while on a page it goes back to the page
// picker through the screen's page button, where the picker's bot opens another page.
#include <string>
#include <vector>

#include "engine/core/component.h"

// A tap (down, then up) at the centre of the named object, when a tap there reaches it.
bool TapObjectByTouch(const std::string& name);

class ColoringTouchBot : public engine::Component {
public:
    void Start() override;
    void Update() override;
    int Actions() const { return actions; }

private:
    bool TapObject(const std::string& name) { return TapObjectByTouch(name); }
    void Next();

    float untilNext = 0.8f;
    int dragFinger = -1;
    float dragLeft = 0, dragTime = 0;
    float fromX = 0, fromY = 0, toX = 0, toY = 0;
    int actions = 0;
    int actionsBeforeNewPage = 0;  // drawn at start
    double actionsBefore = 0;
};

// The page picker's part of --autoplay: a moment after the picker shows, a tap on one of the
// page buttons (`pageButtons`, by object name), taken at random.
class PagePickerTouchBot : public engine::Component {
public:
    std::vector<std::string> pageButtons;
    void Update() override;

private:
    float untilTap = 1.2f;
};
