/*
 * Under the X11 platform, and only when the window manager names itself Openbox, puts the toolbar
 * window type first in a window's _NET_WM_WINDOW_TYPE list, keeping the types Qt set behind it.
 * AskForCloseBoxOnly finds the root by a tree query, reads the manager's name from the window that
 * the root's _NET_SUPPORTING_WM_CHECK points at, then rewrites the type list. The atoms are
 * interned once and cached for the connection, and every xcb reply is owned by a Reply pointer
 * that frees it.
 */
#include "platform/windows/CloseBoxOnly.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace {

// xcb hands out replies allocated with malloc, which the caller frees with free.
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <class Value>
using Reply = std::unique_ptr<Value, FreeReply>;

// With only_if_exists 0 the server creates the atom when missing; a failed request gives
// XCB_ATOM_NONE.
xcb_atom_t Atom(xcb_connection_t* connection, std::string_view name)
{
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data()), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The names this file asks the server about, interned once for the program's connection.
struct Atoms {
    explicit Atoms(xcb_connection_t* server)
        : connection(server), supportingWmCheck(Atom(server, "_NET_SUPPORTING_WM_CHECK")),
          wmName(Atom(server, "_NET_WM_NAME")), utf8String(Atom(server, "UTF8_STRING")),
          windowType(Atom(server, "_NET_WM_WINDOW_TYPE")), toolbar(Atom(server, "_NET_WM_WINDOW_TYPE_TOOLBAR"))
    {
    }

    xcb_connection_t* connection;
    xcb_atom_t supportingWmCheck;
    xcb_atom_t wmName;
    xcb_atom_t utf8String;
    xcb_atom_t windowType;
    xcb_atom_t toolbar;
};

const Atoms& AtomsOf(xcb_connection_t* connection)
{
    static std::optional<Atoms> atoms;
    // Atoms belong to a server, so a different connection interns them anew.
    if (!atoms || atoms->connection != connection) {
        atoms.emplace(connection);
    }
    return *atoms;
}

Reply<xcb_get_property_reply_t> Property(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                                         xcb_atom_t type)
{
    // Reads up to 1024 32-bit units (4096 bytes) from the start, without deleting the property.
    return Reply<xcb_get_property_reply_t>(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, property, type, 0, 1024), nullptr));
}

// The 32-bit values of a property: atoms or windows.
std::vector<std::uint32_t> Values(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                                  xcb_atom_t type)
{
    const auto reply = Property(connection, window, property, type);
    if (!reply || reply->format != 32) {
        return {};
    }
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    // The value length is in bytes, four to a value.
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

// The window manager names itself on the window that its root property points at.
bool RunsUnderOpenbox(xcb_connection_t* connection, const Atoms& atoms, xcb_window_t root)
{
    const auto manager = Values(connection, root, atoms.supportingWmCheck, XCB_ATOM_WINDOW);
    if (manager.empty()) {
        return false;
    }
    const auto name = Property(connection, manager.front(), atoms.wmName, atoms.utf8String);
    constexpr std::string_view kOpenbox = "Openbox";
    // The name is compared byte for byte at its exact length; the property holds no terminator.
    return name && xcb_get_property_value_length(name.get()) == static_cast<int>(kOpenbox.size()) &&
           std::memcmp(xcb_get_property_value(name.get()), kOpenbox.data(), kOpenbox.size()) == 0;
}

} // namespace

void AskForCloseBoxOnly(QWidget& window)
{
    // Other platforms (offscreen among them) may answer for X11 without their windows being X windows.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() != QLatin1String("xcb") || x11 == nullptr || x11->connection() == nullptr) {
        return;
    }
    xcb_connection_t* connection = x11->connection();
    // winId gives the widget a native window when it has none.
    const auto native = static_cast<xcb_window_t>(window.winId());
    const Reply<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, native), nullptr));
    const Atoms& atoms = AtomsOf(connection);
    if (!tree || !RunsUnderOpenbox(connection, atoms, tree->root)) {
        return;
    }
    // Window managers take the first type they know; the type Qt gave stays behind it.
    std::vector<std::uint32_t> types = Values(connection, native, atoms.windowType, XCB_ATOM_ATOM);
    // Already first: nothing to change, so repeated calls never stack the toolbar type.
    if (!types.empty() && types.front() == atoms.toolbar) {
        return;
    }
    types.insert(types.begin(), atoms.toolbar);
    // REPLACE writes the whole list, the toolbar type and then the earlier ones.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, native, atoms.windowType, XCB_ATOM_ATOM, 32,
                        static_cast<std::uint32_t>(types.size()), types.data());
}
