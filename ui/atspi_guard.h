#pragma once

class QCoreApplication;

namespace kadenzor {

// Qt's AT-SPI bridge (Qt 6.4 to 6.11) trusts what a client on the
// accessibility bus sends: calls short of their arguments, members and
// properties it does not list, and Properties.Set crashed the program or set
// what was never sent. This stands on the bus in front of the bridge as soon
// as Qt connects to it and refuses by default: it hands on only the calls on
// its list (by interface, member and arguments, and the properties Get may
// read) for an interface the object has, answers GetRangeExtents, InsertText
// and the setting of a value itself, and refuses everything else with a
// D-Bus error that names the call. Where Qt's bridge is not on the connection
// it looks for, the bridge answers alone. Call once, after the application
// is made; it lasts as long as the application.
void GuardAtspiBridge(QCoreApplication* application);

}  // namespace kadenzor
