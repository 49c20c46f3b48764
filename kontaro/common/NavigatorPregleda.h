#pragma once
// The navigator of every browsing window: first, prior, next, last and
// refresh, with their Croatian hints.

#include "platform/vcl/DBNavigator.h"

namespace kontaro {

TDBNavigator* NavigatorPregleda(TComponent* vlasnik, TWinControl* roditelj, const char* ime, int x, int y);

}  // namespace kontaro
