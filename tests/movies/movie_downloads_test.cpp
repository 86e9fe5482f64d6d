#include "movies/movie_address.h"
#include "movies/movie_downloads.h"
#include "support/printing.h"
#include "support/run_until.h"
#include "support/web_server.h"

#include <QHostAddress>

#include <gtest/gtest.h>

using namespace tarn;
using namespace tarn::test;
using namespace Qt::StringLiterals;

namespace {

constexpr MovieDownloads::Limits limits{.bytes = 4096, .stall = 400};

class LoadedMovies : public testing::Test {
protected:
    LoadedMovies()
    {
        m_downloads.on_changed = [this] { ++m_changes; };
    }
    /// What loading from it ends with: "whole: " and the number of bytes, or why not.
    QString load(const QString& address)
    {
        m_changes = 0;
        m_downloads.drop(address);
        m_downloads.load(address);
        if (!run_until([&] { return m_changes > 0; }, 10'000))
            return u"nothing came"_s;
        const QString failure = m_downloads.failure(address);
        EXPECT_EQ(failure.isEmpty(), !m_downloads.file(address).isNull());
        return failure.isEmpty() ? u"whole: %1"_s.arg(m_downloads.file(address).size()) : failure;
    }
    /// Of one answer, after which the server keeps quiet or closes the connection.
    QString load_answer(const QByteArray& answer, bool closes = false)
    {
        const WebServer server([&](QTcpSocket& socket, const QByteArray&) {
            socket.write(answer);
            if (closes)
                socket.disconnectFromHost();
        });
        return load(server.address());
    }

    MovieDownloads m_downloads{limits};
    int m_changes = 0;
};

const QByteArray body(1000, 'x');

} // namespace

TEST(MovieAddress, has_one_form_for_what_is_written_in_many)
{
    const QList<std::pair<QString, QString>> rows{
        {u" http://Host.Example:80#top "_s, u"http://host.example/"_s},
        {u"HTTPS://host.example:443/a.swf?q=1#x"_s, u"https://host.example/a.swf?q=1"_s},
        {u"http://host.example:8080/a b.swf"_s, u"http://host.example:8080/a%20b.swf"_s},
        {u"http://\u4f8b.example/\u5f71.swf"_s, u"http://xn--fsq.example/%E5%BD%B1.swf"_s},
        {u"http://[::1]:81/a.swf"_s, u"http://[::1]:81/a.swf"_s},
    };
    for (const auto& [written, wanted] : rows) {
        const auto address = movie_address(written);
        ASSERT_TRUE(address) << written.toStdString();
        EXPECT_EQ(address.value(), wanted);
        EXPECT_EQ(movie_address(wanted).value(), wanted);
    }
    for (const QString& refused :
         {u""_s, u"intro.swf"_s, u"host.example/a.swf"_s, u"file:///etc/passwd"_s, u"data:text/plain,FWS"_s,
          u"qrc:/a.swf"_s, u"ftp://host.example/a.swf"_s, u"javascript:1"_s, u"http:///a.swf"_s, u"http:a.swf"_s,
          u"http://me:secret@host.example/"_s, u"http://me@host.example/"_s, u"http://@host.example/"_s,
          u"http://host.example\\@other.example/"_s, u"http://host.example:99999/"_s,
          u"http://host.example/"_s + QString(2000, u'a')})
        EXPECT_FALSE(movie_address(refused)) << refused.toStdString();
}

TEST_F(LoadedMovies, come_whole_whatever_way_the_server_tells_their_end)
{
    EXPECT_EQ(load_answer(WebServer::found(body)), u"whole: 1000"_s);
    EXPECT_EQ(load_answer("HTTP/1.1 200 OK\r\n\r\n" + body, true), u"whole: 1000"_s);
    EXPECT_EQ(load_answer("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3e8\r\n" + body + "\r\n0\r\n\r\n"),
              u"whole: 1000"_s);
    EXPECT_EQ(load_answer(WebServer::found({})), u"whole: 0"_s);
}

TEST_F(LoadedMovies, are_asked_for_without_anything_that_tells_who_asks)
{
    const WebServer server([](QTcpSocket& socket, const QByteArray&) {
        socket.write(WebServer::found(body, "Set-Cookie: id=7\r\nSet-Cookie: all=7; Path=/\r\n"));
    });
    EXPECT_EQ(load(server.address()), u"whole: 1000"_s);
    EXPECT_EQ(load(server.address()), u"whole: 1000"_s);
    ASSERT_EQ(server.requests.size(), 2);
    for (const char* header : {"Cookie", "Authorization", "Referer"})
        EXPECT_FALSE(server.requests[1].contains(header)) << header;
    const WebServer asking([](QTcpSocket& socket, const QByteArray&) {
        socket.write("HTTP/1.1 401 Who\r\nWWW-Authenticate: Basic realm=\"a\"\r\nContent-Length: 0\r\n\r\n");
    });
    EXPECT_TRUE(load(asking.address()).contains(u"401"_s));
    EXPECT_EQ(asking.requests.size(), 1);
}

TEST_F(LoadedMovies, that_are_too_large_or_never_end_are_given_up)
{
    const QString announced = load_answer("HTTP/1.1 200 OK\r\nContent-Length: 5000\r\n\r\n");
    EXPECT_EQ(load_answer("HTTP/1.1 200 OK\r\nContent-Length: 99999999999999\r\n\r\n"), announced);
    EXPECT_EQ(load_answer("HTTP/1.1 200 OK\r\n\r\n" + QByteArray(5000, 'x'), true), announced);
    QTcpSocket* open = nullptr;
    const WebServer endless([&](QTcpSocket& socket, const QByteArray&) {
        open = &socket;
        socket.write("HTTP/1.1 200 OK\r\n\r\n" + body);
        QObject::connect(&socket, &QTcpSocket::bytesWritten, &socket, [&socket] { socket.write(body); });
    });
    EXPECT_EQ(load(endless.address()), announced);
    EXPECT_TRUE(run_until([&] { return endless.open() == 0; }, 5000)) << "it is not read on";
}

TEST_F(LoadedMovies, that_do_not_come_to_an_end_fail_and_are_no_movies)
{
    const QString cut_off = load_answer("HTTP/1.1 200 OK\r\nContent-Length: 2000\r\n\r\n" + body, true);
    EXPECT_FALSE(cut_off.startsWith(u"whole"_s));
    EXPECT_EQ(load_answer("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3e8\r\nxx", true), cut_off);
    const QString silent = load_answer({});
    EXPECT_EQ(load_answer("HTTP/1.1 200 OK\r\nContent-Length: 2000\r\n\r\n" + body), silent)
        << "it stopped in the middle";
    EXPECT_TRUE(load_answer("HTTP/1.1 404 Not Found\r\nContent-Length: 3\r\n\r\nFWS").contains(u"404"_s));
    EXPECT_TRUE(load_answer("HTTP/1.1 206 Partial\r\nContent-Length: 3\r\n\r\nFWS").contains(u"206"_s));
    EXPECT_FALSE(load_answer("FWS no answer of a server\r\n\r\n", true).startsWith(u"whole"_s));
    const WebServer plain([](QTcpSocket& socket, const QByteArray&) { socket.write(WebServer::found(body)); });
    EXPECT_FALSE(load(plain.address().replace(u"http:"_s, u"https:"_s)).startsWith(u"whole"_s)) << "it has no secret";
    QString gone;
    {
        gone = WebServer({}).address();
    }
    EXPECT_TRUE(load(gone).contains(u"127.0.0.1"_s)) << "nobody is there";
}

TEST_F(LoadedMovies, take_no_longer_than_the_server_is_silent)
{
    int sent = 0;
    QTimer timer;
    const WebServer slow([&](QTcpSocket& socket, const QByteArray&) {
        socket.write("HTTP/1.1 200 OK\r\nContent-Length: 6\r\n\r\n");
        QObject::connect(&timer, &QTimer::timeout, &socket, [&] {
            if (++sent <= 6)
                socket.write("x");
        });
        timer.start(limits.stall / 2);
    });
    EXPECT_EQ(load(slow.address()), u"whole: 6"_s);
}

TEST_F(LoadedMovies, follow_a_server_to_itself_and_nowhere_else)
{
    const auto leads_to = [&](const QString& target) {
        const WebServer server([&](QTcpSocket& socket, const QByteArray& request) {
            socket.write(request.startsWith("GET /movie.swf ") ? WebServer::redirect(target) : WebServer::found(body));
        });
        return load(server.address());
    };
    EXPECT_EQ(leads_to(u"/other.swf?a=1#b"_s), u"whole: 1000"_s);
    WebServer other([](QTcpSocket& socket, const QByteArray&) { socket.write(WebServer::found(body)); });
    EXPECT_TRUE(leads_to(other.address()).contains(other.address())) << "it tells where it would go";
    EXPECT_TRUE(leads_to(u"https://127.0.0.1/a.swf"_s).contains(u"https://127.0.0.1/a.swf"_s));
    for (const QString& elsewhere : {u"file:///etc/passwd"_s, u"data:text/plain,FWS"_s, u"qrc:/a.swf"_s})
        EXPECT_TRUE(leads_to(elsewhere).contains(elsewhere));
    EXPECT_TRUE(other.requests.isEmpty());
    EXPECT_FALSE(leads_to(u"/movie.swf"_s).startsWith(u"whole"_s)) << "it leads to itself";

    QString with_user;
    const WebServer server(
        [&](QTcpSocket& socket, const QByteArray&) { socket.write(WebServer::redirect(with_user)); });
    with_user = server.address(u"/a"_s).replace(u"//"_s, u"//me:secret@"_s);
    const QString told = load(server.address());
    EXPECT_FALSE(told.startsWith(u"whole"_s) || told.contains(u"secret"_s));
    EXPECT_EQ(server.requests.size(), 1);
}

TEST_F(LoadedMovies, are_loaded_once_and_end_when_they_are_dropped)
{
    const WebServer server([](QTcpSocket& socket, const QByteArray& request) {
        if (!request.contains("slow"))
            socket.write(WebServer::found(body));
    });
    EXPECT_EQ(load(server.address()), u"whole: 1000"_s);
    m_downloads.load(server.address());
    run_for(50);
    EXPECT_EQ(server.requests.size(), 1);
    const QByteArray file = m_downloads.file(server.address());
    EXPECT_EQ(m_downloads.file(server.address()).constData(), file.constData()) << "the same bytes, not a copy";

    m_changes = 0;
    for (const bool all : {false, true}) {
        m_downloads.load(server.address(u"/slow"_s));
        ASSERT_TRUE(
            run_until([&] { return server.path(int(server.requests.size()) - 1) == "/slow" && server.open() > 0; }));
        all ? m_downloads.clear() : m_downloads.drop(server.address(u"/slow"_s));
        EXPECT_TRUE(m_downloads.failure(server.address(u"/slow"_s)).isEmpty());
    }
    EXPECT_TRUE(run_until([&] { return server.open() == 0; }, 5000));
    run_for(limits.stall + 200);
    EXPECT_EQ(m_changes, 0) << "nobody hears of them any more";
    EXPECT_TRUE(m_downloads.file(server.address()).isNull());
}
