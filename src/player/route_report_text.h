#pragma once
// The text and JSON forms of a route report and of a shortest route (UTF-8).
#include <ostream>

#include "player/route_explorer.h"

namespace velmora::player {

// The parts of a report printed besides the findings.
struct RouteReportParts {
    bool values = false;     // value ranges and dead conditions
    bool coverage = false;   // unshown lines and coverage per page
    bool reading = false;    // the reading figures (the search must have made them)
    int speed = kReadingSpeed;   // characters a minute, for the reading time
};

void printRouteReport(std::ostream& out, const RouteReport& report, RouteReportParts parts = {});
void printRouteReportJson(std::ostream& out, const RouteReport& report, RouteReportParts parts = {});
// Why the search stopped short (Japanese), empty when it did not.
std::string routeStopText(const RouteReport& report, const RouteBudget& budget);
void printArrival(std::ostream& out, int page, const Arrival& arrival);
void printArrivalJson(std::ostream& out, int page, const Arrival& arrival);

} // namespace velmora::player
