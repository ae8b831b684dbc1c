#pragma once

class QCoreApplication;
class QDBusConnection;

namespace kadenzor {

// Qt's AT-SPI bridge (Qt 6.4 to 6.11) trusts what a client on the
// accessibility bus sends: calls short of their arguments, members and
// properties it does not list, and Properties.Set crashed the program or set
// what was never sent. This stands on the bus in front of the bridge as soon
// as Qt connects to it: it answers a few calls itself, hands on those on its
// list for an interface the object has, and refuses the rest with a D-Bus
// error that names the call. It answers a caller only as far as that caller
// reads its answers, so that one that sends and never reads cannot fill the
// bus's queue for the program and keep every other caller waiting. Where
// Qt's bridge is not on the connection it looks for, the bridge answers
// alone, and the program says so on stderr. Call once, after the
// application is made.
void GuardAtspiBridge(QCoreApplication* application);

// Puts the guard in front of the bridge registered on `bus` at AT-SPI's
// path, as GuardAtspiBridge does each time Qt turns accessibility on.
// Whether it stands there: where the object is not a bridge it knows (or
// there is none), the bridge is left as it is and the program says so once
// on stderr.
bool GuardBridgeOn(QDBusConnection bus);

}  // namespace kadenzor
