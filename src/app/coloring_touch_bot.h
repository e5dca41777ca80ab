#pragma once
// The painting bot of --autoplay in the coloring book: it plays as a child would, through real
// touches only (taps at the centre of the buttons it sees, drags across the page). In the page
// picker it opens the page it has painted least this run. On a page it first fills a few areas
// with the bucket, each in a colour a child likes; then it picks tools, colours and patterns,
// draws strokes on the page and taps areas to fill with the bucket; it undoes and redoes now and
// then and, rarely, starts the page over with the new-sheet button; after `actionsPerPage`
// actions it keeps a picture with the capture button and goes back to the picker for another
// page. A finger it holds is lifted when the screen goes, and before a press of
// a --script that plays beside it (it starts no stroke that would still be drawing then).
#include <glm/vec2.hpp>
#include <map>
#include <string>
#include <vector>

#include "engine/core/component.h"

class ColoringTouchBot : public engine::Component {
  public:
    int actionsPerPage = 24;

    void Start() override;
    void Update() override;
    void OnDisable() override;
    int Actions() const { return actions; }

    // The pages opened this run, and how often (kept across the screens of one run).
    static const std::map<std::string, int>& Visits();
    static void CountVisit(const std::string& page);
    // Of `pages`, the one opened least (the first of those on a tie after `offset` places).
    static std::string LeastVisited(const std::vector<std::string>& pages, int offset);
    // The palette's colours the bot takes: the bright ones, not black, white, grey or brown.
    static constexpr int kPleasantColours = 16;
    // The areas a new page begins with, filled with the bucket.
    static constexpr int kOpeningFills = 4;

  private:
    bool TapObject(const std::string& name);
    void TapAt(glm::vec2 point);
    void Next();
    void NextOnPage();
    void PickPage();
    // The page's rectangle on the screen, inside the page's view (false without a page).
    bool PageOnScreen(glm::vec2& low, glm::vec2& high) const;
    glm::vec2 PointOnPage(glm::vec2 low, glm::vec2 high) const;
    // A point for the bucket: in an area of the page's region map that is not the background
    // (the areas at the page's corners) when the page has such areas in view.
    glm::vec2 FillPointOnPage(glm::vec2 low, glm::vec2 high) const;
    void Lift();

    bool picker = false;
    float untilNext = 0.8f;
    int dragFinger = -1;
    float dragLeft = 0, dragTime = 0;
    glm::vec2 from{0}, to{0}, last{0};
    int actions = 0, onPage = 0;
    bool leaving = false;       // the picture is kept; the picker is next
    bool colourFirst = false;   // a bright colour before the next fill
    bool startingOver = false;  // the new-sheet question is open: the fresh sheet is next
    int openingFills = 0;
};
