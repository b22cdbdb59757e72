// The secondary windows under a real window manager: an Xvfb screen of the test's own with
// openbox on it, and what openbox decided for each window that secondary_windows shows, as
// it publishes it in the window's allowed actions.
#include "SecondaryWindows.h"
#include "support/TempDir.h"
#include "support/VirtualScreen.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// How long openbox and the windows may take to come on a slow, loaded machine.
constexpr int kTimeout = 60000;

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <class Value>
using Reply = std::unique_ptr<Value, FreeReply>;

// The screen's root window and its top-level windows, read through a connection of the test's own.
class XServer {
public:
    explicit XServer(const QString& display)
        : connection_(xcb_connect(display.toLocal8Bit().constData(), nullptr), xcb_disconnect)
    {
    }

    bool Connected() const { return xcb_connection_has_error(connection_.get()) == 0; }

    // The name that the window manager gives itself; empty while none runs.
    std::string WindowManager() const
    {
        const auto check = Values(Root(), "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW);
        return check.empty() ? std::string() : Name(check.front());
    }

    // The windows that the window manager manages, by their titles.
    std::map<std::string, xcb_window_t> ManagedWindows() const
    {
        std::map<std::string, xcb_window_t> windows;
        for (const std::uint32_t window : Values(Root(), "_NET_CLIENT_LIST", XCB_ATOM_WINDOW)) {
            windows.emplace(Name(window), window);
        }
        return windows;
    }

    // What the window manager lets the user do with the window ("_NET_WM_ACTION_CLOSE", ...).
    std::set<std::string> AllowedActions(xcb_window_t window) const
    {
        std::set<std::string> actions;
        for (const std::uint32_t atom : Values(window, "_NET_WM_ALLOWED_ACTIONS", XCB_ATOM_ATOM)) {
            const Reply<xcb_get_atom_name_reply_t> name(
                xcb_get_atom_name_reply(connection_.get(), xcb_get_atom_name(connection_.get(), atom), nullptr));
            if (name) {
                actions.emplace(xcb_get_atom_name_name(name.get()), xcb_get_atom_name_name_length(name.get()));
            }
        }
        return actions;
    }

private:
    xcb_window_t Root() const { return xcb_setup_roots_iterator(xcb_get_setup(connection_.get())).data->root; }

    xcb_atom_t Atom(const std::string& name) const
    {
        const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
            connection_.get(),
            xcb_intern_atom(connection_.get(), 0, static_cast<std::uint16_t>(name.size()), name.c_str()), nullptr));
        return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }

    Reply<xcb_get_property_reply_t> Property(xcb_window_t window, const std::string& property, xcb_atom_t type) const
    {
        return Reply<xcb_get_property_reply_t>(xcb_get_property_reply(
            connection_.get(), xcb_get_property(connection_.get(), 0, window, Atom(property), type, 0, 4096), nullptr));
    }

    std::vector<std::uint32_t> Values(xcb_window_t window, const std::string& property, xcb_atom_t type) const
    {
        const auto reply = Property(window, property, type);
        if (!reply || reply->format != 32) {
            return {};
        }
        const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
        return {values, values + xcb_get_property_value_length(reply.get()) / 4};
    }

    std::string Name(xcb_window_t window) const
    {
        const auto reply = Property(window, "_NET_WM_NAME", Atom("UTF8_STRING"));
        return reply ? std::string(static_cast<const char*>(xcb_get_property_value(reply.get())),
                                   static_cast<std::size_t>(xcb_get_property_value_length(reply.get())))
                     : std::string();
    }

    std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection_;
};

// A program started on the screen, ended when the test ends.
class Started {
public:
    Started(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment)
    {
        process_.setProcessEnvironment(environment);
        process_.setProcessChannelMode(QProcess::MergedChannels);
        process_.start(program, arguments);
        process_.waitForStarted(kTimeout);
    }
    ~Started()
    {
        process_.terminate();
        if (!process_.waitForFinished(kTimeout)) {
            process_.kill();
            process_.waitForFinished();
        }
    }
    Started(const Started&) = delete;
    Started& operator=(const Started&) = delete;

    bool Running() const { return process_.state() == QProcess::Running; }
    // What the program printed so far, to tell why it failed.
    std::string Output() { return process_.readAll().toStdString(); }

private:
    QProcess process_;
};

} // namespace

TEST(WindowManagerTest, OpenboxGivesSecondaryWindowsACloseBoxAlone)
{
    const VirtualScreen screen(1024, 768);
    ASSERT_FALSE(screen.Display().isEmpty()) << "Xvfb did not start";
    QProcessEnvironment environment = screen.Environment(QProcessEnvironment::systemEnvironment());
    environment.remove("SESSION_MANAGER");
    const XServer server(screen.Display());
    ASSERT_TRUE(server.Connected());

    // A configuration of the test's own: no rule of the machine's changes what openbox decides.
    const TempDir config;
    Started openbox(
        "openbox",
        {"--sm-disable", "--config-file",
         QString::fromStdString(config.WriteFile(
             "rc.xml", "<?xml version=\"1.0\"?>\n<openbox_config xmlns=\"http://openbox.org/3.4/rc\"/>\n"))},
        environment);
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.WindowManager() == "Openbox" || !openbox.Running(); }, kTimeout) &&
                openbox.Running())
        << "openbox did not start: " << openbox.Output();

    environment.insert("QT_QPA_PLATFORM", "xcb");
    Started windows(SECONDARY_WINDOWS, {}, environment);
    struct Row {
        const char* title;
        bool minimiseAndMaximise;
        bool resize;
    };
    const std::vector<Row> rows = {
        {SecondaryWindows::kMain, true, true},         // openbox's boxes where nothing asks otherwise
        {SecondaryWindows::kToolWindow, false, true},  // sizable
        {SecondaryWindows::kDialog, false, false},     // of fixed size
        {SecondaryWindows::kMessageBox, false, false}, // of fixed size
        {SecondaryWindows::kFileDialog, false, true},  // sizable
    };
    std::map<std::string, xcb_window_t> managed;
    const bool allManaged = QTest::qWaitFor(
        [&] {
            managed = server.ManagedWindows();
            return !windows.Running() || std::all_of(rows.begin(), rows.end(), [&](const Row& row) {
                return managed.count(row.title) == 1 && !server.AllowedActions(managed[row.title]).empty();
            });
        },
        kTimeout);
    ASSERT_TRUE(allManaged && windows.Running()) << "the windows did not all come: " << windows.Output();

    for (const Row& row : rows) {
        const std::set<std::string> actions = server.AllowedActions(managed.at(row.title));
        const auto allows = [&](const char* action) {
            return actions.count(std::string("_NET_WM_ACTION_") + action) == 1;
        };
        EXPECT_TRUE(allows("CLOSE")) << row.title << ": close";
        EXPECT_EQ(allows("MINIMIZE"), row.minimiseAndMaximise) << row.title << ": minimise";
        EXPECT_EQ(allows("MAXIMIZE_HORZ") && allows("MAXIMIZE_VERT"), row.minimiseAndMaximise)
            << row.title << ": maximise";
        EXPECT_EQ(allows("RESIZE"), row.resize) << row.title << ": resize";
    }
}
