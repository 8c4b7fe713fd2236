#pragma once

namespace marlume {

// Gives the list and its rows the roles and states assistive technology expects of a list (the
// rows are list items that can hold the focus), the sidebar's buttons their selected or expanded
// state and menu action, and the application's own top-level widgets the window role. Safe to
// call more than once.
void installAccessibleInterfaces();

} // namespace marlume
