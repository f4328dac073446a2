#pragma once
// The text and JSON forms of a route report and of a shortest route (UTF-8).
#include <ostream>

#include "player/route_explorer.h"

namespace velmora::player {

void printRouteReport(std::ostream& out, const RouteReport& report);
void printRouteReportJson(std::ostream& out, const RouteReport& report);
void printArrival(std::ostream& out, int page, const Arrival& arrival);
void printArrivalJson(std::ostream& out, int page, const Arrival& arrival);

} // namespace velmora::player
