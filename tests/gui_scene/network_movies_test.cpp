#include "core/language.h"
#include "engine/address_gate.h"
#include "gui_core/dxut_media.h"
#include "gui_scene/scene_movies.h"
#include "movies/movie_tools.h"
#include "script/script_runtime.h"
#include "support/gui_fixture.h"
#include "support/movie_writer.h"
#include "support/run_until.h"
#include "support/scene_fixture.h"
#include "support/web_server.h"

#include <QSet>

using namespace tarn;
using namespace tarn::test;

namespace {

/// An author who allows what a test says, and is asked in vain.
class SilentAuthor : public AddressGate {
public:
    bool is_allowed(const QString& address) const override { return m_allowed.contains(address); }
    void set_allowed(const QStringList& addresses, bool on) override
    {
        for (const QString& address : addresses)
            on ? void(m_allowed.insert(address)) : void(m_allowed.remove(address));
        ++m_revision;
    }
    int revision() const override { return m_revision; }
    bool can_ask() const override { return true; }
    void ask(const QStringList& addresses) override { asked << addresses; }
    void set_running(bool on) override { running = on; }

    QStringList asked;
    bool running = false;

private:
    QSet<QString> m_allowed;
    int m_revision = 0;
};

class NetworkMovies : public SceneTest {
protected:
    NetworkMovies()
    {
        VLCMsgIniW::set_language(Language::English);
        core().set_screen_size({640, 480});
        m_home = dialog({0, 0, 300, 200});
        m_world.set_address_gate(&m_author);
    }
    ~NetworkMovies() override
    {
        m_scene.play(false);
        m_world.set_address_gate(nullptr);
        VLCMsgIniW::set_language(Language::Chinese);
    }
    CDXUTFlash* movie(const QString& source, const QString& name = {})
    {
        auto* made = static_cast<CDXUTFlash*>(control(DXUT_CONTROL_FLASH, m_home, {0, 0, 120, 90}, name));
        (void)set(*made, "source_local", false);
        (void)set(*made, "source", source);
        return made;
    }
    /// For as long as a request would need that comes.
    void run()
    {
        for (int i = 0; i < 5; ++i) {
            m_scene.movies().update();
            run_for(20);
        }
    }
    bool tells(const CDXUTFlash* control, const QString& part)
    {
        return run_until([&] { return m_scene.movies().update(), control->description().contains(part); }, 5000);
    }

    WebServer m_server{[this](QTcpSocket& socket, const QByteArray& request) {
        if (!request.startsWith("GET /slow"))
            socket.write(WebServer::found(request.startsWith("GET /text") ? "no movie" : m_file));
    }};
    const QByteArray m_file = moving_movie();
    SilentAuthor m_author;
    CDXUTDialog* m_home = nullptr;
};

} // namespace

TEST_F(NetworkMovies, are_asked_for_only_in_a_preview_when_they_are_seen_and_allowed)
{
    const CDXUTFlash* control = movie(m_server.address());
    m_author.set_allowed({m_server.address()}, true);
    run();
    EXPECT_TRUE(tells(control, u"preview"_s)) << "while it is edited";
    m_author.set_allowed({m_server.address()}, false);
    m_scene.play(true);
    EXPECT_TRUE(m_author.running);
    run();
    EXPECT_TRUE(tells(control, u"not allowed"_s));
    m_scene.play(false);
    m_author.set_allowed({m_server.address()}, true);
    m_home->SetVisible(false);
    m_scene.play(true);
    run();
    m_scene.play(false);
    m_world.set_address_gate(nullptr);
    m_home->SetVisible(true);
    m_scene.play(true);
    run();
    EXPECT_TRUE(tells(control, u"Nothing is loaded"_s)) << "without anybody to allow it";
    m_scene.play(false);
    m_world.set_address_gate(&m_author);
    EXPECT_TRUE(m_server.requests.isEmpty());

    m_scene.play(true);
    run();
    EXPECT_EQ(m_server.requests.size(), 1);
}

TEST_F(NetworkMovies, of_one_address_are_loaded_once_and_anew_in_the_next_preview)
{
    const CDXUTFlash* one = movie(m_server.address(u"/text"_s));
    const CDXUTFlash* other = movie(m_server.address(u"/text#part"_s));
    const CDXUTFlash* slow = movie(m_server.address(u"/slow"_s));
    m_author.set_allowed({m_server.address(u"/text"_s), m_server.address(u"/slow"_s)}, true);
    for (const int times : {1, 2}) {
        m_scene.play(true);
        for (const CDXUTFlash* control : {one, other})
            EXPECT_TRUE(tells(control, u"no Flash movie"_s)) << control->description().toStdString();
        EXPECT_TRUE(tells(slow, u"Loading"_s));
        EXPECT_TRUE(run_until([&] { return m_server.requests.size() == 2 * times; }));
        m_scene.play(false);
        EXPECT_TRUE(run_until([&] { return m_server.open() == 0; }, 5000)) << "no request outlives the preview";
        EXPECT_TRUE(tells(one, u"preview"_s));
    }
}

TEST_F(NetworkMovies, are_asked_about_together_once_one_is_seen)
{
    (void)movie(u"http://b.example/"_s);
    (void)set(*movie(u"http://a.example/"_s), "visible", false);
    const CDXUTFlash* bad = movie(u"http://me:secret@c.example/"_s);
    m_home->SetVisible(false);
    m_scene.play(true);
    run();
    EXPECT_TRUE(m_author.asked.isEmpty());
    {
        const ShownWrites writes(core().document());
        m_home->SetVisible(true);
    }
    m_scene.movies().update();
    EXPECT_EQ(m_author.asked, QStringList({u"http://b.example/"_s, u"http://a.example/"_s}));
    EXPECT_TRUE(tells(bad, u"password"_s));
}

TEST_F(NetworkMovies, that_scripts_name_pass_the_same_gate_and_end_when_it_closes)
{
    const CDXUTFlash* control = movie(m_server.address(), u"Movie"_s);
    m_author.set_allowed({m_server.address(u"/slow"_s)}, true);
    (void)m_scene.functions().set_function(
        u"name"_s, u"local c, source = control('Movie'), ...\nc.source_local = false\nc.source = source"_s);
    m_scene.play(true);
    const auto name = [&](const QString& source) {
        const ShownWrites writes(core().document());
        const std::vector<ScriptValue> given{Value(source)};
        EXPECT_FALSE(m_world.scripts().call(u"name"_s, given).error.has_value());
        run();
    };
    name(m_server.address(u"/other.swf"_s));
    name(u"file:///etc/hostname"_s);
    name(u"../../etc/hostname"_s);
    EXPECT_TRUE(m_server.requests.isEmpty());
    name(m_server.address(u"/slow"_s));
    ASSERT_EQ(m_server.requests.size(), 1);
    m_author.set_allowed({m_server.address(u"/slow"_s)}, false);
    EXPECT_TRUE(tells(control, u"not allowed"_s));
    EXPECT_TRUE(run_until([&] { return m_server.open() == 0; }, 5000));
}

TEST_F(NetworkMovies, play_as_those_of_the_package_do)
{
    if (const auto tools = MovieTools::find(); !tools)
        GTEST_SKIP() << tools.status().message().toStdString();
    CDXUTFlash* control = movie(m_server.address());
    m_author.set_allowed({m_server.address()}, true);
    const auto has_picture = [&] {
        m_scene.movies().update();
        return !m_scene.movies().picture(*control, {120, 90}).isNull();
    };
    m_scene.play(true);
    EXPECT_TRUE(run_until(has_picture));
    EXPECT_TRUE(m_scene.movies().is_played(*control));
    m_scene.play(false);
    EXPECT_FALSE(has_picture()) << "what came from the network is gone with the preview";
}
