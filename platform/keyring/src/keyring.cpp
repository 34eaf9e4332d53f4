#include "tlkeyring/keyring.h"

#include <qt6keychain/keychain.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <mutex>
#include <utility>

namespace platform::keyring {

namespace {

// One entry per secret under this service; the key tells them apart.
const QString kService = QStringLiteral("vardello");

struct State {
    std::mutex lock;
    std::string lastProblem;
    bool told = false;
    std::function<void(const std::string&)> listener;
    // Jobs left unanswered past the limit and not ended yet. The keyring library runs its jobs
    // one after another, so a call behind them would only wait out the limit again.
    int leftBehind = 0;
};

State& Shared() {
    static State s;
    return s;
}

Result Unanswered(const std::string& why) {
    State& s = Shared();
    std::function<void(const std::string&)> tell;
    {
        std::lock_guard<std::mutex> guard(s.lock);
        s.lastProblem = why;
        if (!s.told) {
            s.told = true;
            std::fprintf(stderr,
                         "No desktop keyring answered (%s): remembered passwords stay in the "
                         "registry file, which only this user can read.\n",
                         why.c_str());
            tell = s.listener;
        }
    }
    // Outside the lock: the listener may draw, and a drawing may read a password.
    if (tell)
        tell(kNotice);
    return Result::kNoKeyring;
}

struct Answer {
    bool done = false;
    QKeychain::Error error = QKeychain::OtherError;
    QString problem;
    QByteArray text;
};

bool StillWaiting() {
    State& s = Shared();
    std::lock_guard<std::mutex> guard(s.lock);
    return s.leftBehind > 0;
}

void LeftBehind(int change) {
    State& s = Shared();
    std::lock_guard<std::mutex> guard(s.lock);
    s.leftBehind = std::max(0, s.leftBehind + change);
}

// Starts the job and waits for it. A job left behind by the time limit deletes itself when it
// ends; nothing of this call is touched then.
Answer Run(QKeychain::Job* job) {
    Answer answer;
    if (StillWaiting()) {
        job->deleteLater();
        return answer;
    }
    QEventLoop loop;
    QObject receiver;
    QObject::connect(job, &QKeychain::Job::finished, &receiver, [&](QKeychain::Job* j) {
        answer.done = true;
        answer.error = j->error();
        answer.problem = j->errorString();
        if (auto* read = qobject_cast<QKeychain::ReadPasswordJob*>(j))
            answer.text = read->textData().toUtf8();
        loop.quit();
    });
    QTimer::singleShot(kAnswerLimitMs, &receiver, [&] { loop.quit(); });
    job->setAutoDelete(true);
    job->start();
    if (!answer.done)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!answer.done) {
        LeftBehind(+1);
        QObject::connect(job, &QKeychain::Job::finished, job, [] { LeftBehind(-1); });
    }
    return answer;
}

Result Judge(const Answer& answer, std::string_view what) {
    if (!answer.done)
        return Unanswered("no answer within " + std::to_string(kAnswerLimitMs / 1000) + " s");
    switch (answer.error) {
    case QKeychain::NoError:
        return Result::kOk;
    case QKeychain::EntryNotFound:
        return Result::kNotFound;
    default:
        return Unanswered(std::string(what) + ": " + answer.problem.toStdString());
    }
}

bool HaveApplication() {
    return QCoreApplication::instance() != nullptr;
}

// The keyring library queues its jobs on one object of the thread that first used it, so every
// call runs on the application's thread; a worker thread (an upload, a wait behind a dialog)
// waits for it there, while that thread runs its event loop.
Result OnApplicationThread(const std::function<Result()>& call) {
    QCoreApplication* app = QCoreApplication::instance();
    if (QThread::currentThread() == app->thread())
        return call();
    Result r = Result::kNoKeyring;
    QMetaObject::invokeMethod(app, [&] { r = call(); }, Qt::BlockingQueuedConnection);
    return r;
}

QString Key(std::string_view key) {
    return QString::fromUtf8(key.data(), qsizetype(key.size()));
}

} // namespace

Result Read(std::string_view key, std::string& secret) {
    secret.clear();
    if (!HaveApplication())
        return Unanswered("no application object to wait in");
    return OnApplicationThread([&] {
        auto* job = new QKeychain::ReadPasswordJob(kService);
        job->setKey(Key(key));
        const Answer answer = Run(job);
        const Result r = Judge(answer, "reading");
        if (r == Result::kOk)
            secret = answer.text.toStdString();
        return r;
    });
}

Result Write(std::string_view key, std::string_view secret) {
    if (!HaveApplication())
        return Unanswered("no application object to wait in");
    return OnApplicationThread([&] {
        auto* job = new QKeychain::WritePasswordJob(kService);
        job->setKey(Key(key));
        job->setTextData(QString::fromUtf8(secret.data(), qsizetype(secret.size())));
        return Judge(Run(job), "storing");
    });
}

Result Remove(std::string_view key) {
    if (!HaveApplication())
        return Unanswered("no application object to wait in");
    return OnApplicationThread([&] {
        auto* job = new QKeychain::DeletePasswordJob(kService);
        job->setKey(Key(key));
        return Judge(Run(job), "removing");
    });
}

void SetNoticeListener(std::function<void(const std::string& notice)> listener) {
    State& s = Shared();
    std::lock_guard<std::mutex> guard(s.lock);
    s.listener = std::move(listener);
}

std::string LastProblem() {
    State& s = Shared();
    std::lock_guard<std::mutex> guard(s.lock);
    return s.lastProblem;
}

void ResetState() {
    State& s = Shared();
    std::lock_guard<std::mutex> guard(s.lock);
    s.lastProblem.clear();
    s.told = false;
    s.leftBehind = 0;
}

} // namespace platform::keyring
