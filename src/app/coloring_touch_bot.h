#pragma once
// The painting bot of --autoplay in the coloring screen: it plays as a child would, through
// real touches only (taps at the centre of the buttons it sees, drags across the page): it
// picks a tool, a colour or a pattern, draws strokes and fills areas, undoes now and then and
// keeps a picture with the capture button.
#include <string>

#include "engine/core/component.h"

class ColoringTouchBot : public engine::Component {
public:
    void Update() override;
    int Actions() const { return actions; }

private:
    bool TapObject(const std::string& name);
    void Next();

    float untilNext = 0.8f;
    int dragFinger = -1;
    float dragLeft = 0, dragTime = 0;
    float fromX = 0, fromY = 0, toX = 0, toY = 0;
    int actions = 0;
};
