#include "content/art/background_work.hpp"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace tf::content {

namespace {

class Workers {
  public:
    // `niceness` > 0: the threads give way to the rest of the game (and the machine).
    Workers(unsigned count, int niceness) : niceness_(niceness) {
        for (unsigned i = 0; i < count; ++i) {
            try {
                threads_.emplace_back([this] { work(); });
            } catch (const std::system_error&) {
                break;
            }
        }
    }
    ~Workers() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
            queue_.clear();
        }
        wake_.notify_all();
        for (std::thread& t : threads_) t.join();
    }
    void add(std::function<void()> job) {
        if (threads_.empty()) {  // no thread to be had: do it now
            job();
            return;
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            queue_.push_back(std::move(job));
        }
        wake_.notify_one();
    }
    // Returns once no job waits or runs.
    void waitUntilIdle() {
        std::unique_lock<std::mutex> lock(mutex_);
        idle_.wait(lock, [this] { return quiet(); });
    }
    bool idle() {
        std::lock_guard<std::mutex> lock(mutex_);
        return quiet();
    }

  private:
    // No job waits or runs, and every thread has started and waits for work. Under mutex_.
    bool quiet() const { return queue_.empty() && running_ == 0 && waiting_ == threads_.size(); }
    void work() {
        // Linux keeps a niceness per thread; elsewhere this may fail and changes nothing.
        if (niceness_ > 0)
            setpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid)), niceness_);
        {
            // A thread still starting up may hold a lock of the allocator: it counts as busy.
            std::lock_guard<std::mutex> lock(mutex_);
            ++waiting_;
        }
        idle_.notify_all();
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
                if (stopping_) return;
                job = std::move(queue_.front());
                queue_.pop_front();
                ++running_;
            }
            job();
            job = nullptr;  // what it held goes before it counts as done
            {
                std::lock_guard<std::mutex> lock(mutex_);
                --running_;
                if (queue_.empty() && running_ == 0) idle_.notify_all();
            }
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> queue_;
    int running_ = 0;
    std::size_t waiting_ = 0;  // threads that have started and reached their loop
    bool stopping_ = false;
    int niceness_;
    std::vector<std::thread> threads_;
};

unsigned cores() {
    return std::max(1u, std::thread::hardware_concurrency());
}

// What the scene holds as it is built (the terrain, the sounds, the menu's background): a
// few threads beside the one opening the window.
// Whether each pool has been made: waiting for one that no job ever needed would start its
// threads, which is the very thing a process about to fork must not have going on.
std::atomic<bool> soonMade{false}, laterMade{false};

Workers& soon() {
    static Workers w(std::clamp(cores() / 4, 1u, 3u), 0);
    soonMade = true;
    return w;
}

// Pictures shown later (the headquarters' boats, the helm's instruments): painted without
// taking the cores the first frames need.
Workers& later() {
    static Workers w(std::clamp(cores() / 4, 1u, 3u), 10);
    laterMade = true;
    return w;
}

}  // namespace

void runInBackground(std::function<void()> job, When when) {
    (when == When::Soon ? soon() : later()).add(std::move(job));
}

void finishBackgroundWork() {
    // A job of either kind may give the other work, even after that one was seen idle.
    auto quiet = [](std::atomic<bool>& made, Workers& (*pool)()) { return !made || pool().idle(); };
    do {
        if (soonMade) soon().waitUntilIdle();
        if (laterMade) later().waitUntilIdle();
    } while (!quiet(soonMade, soon) || !quiet(laterMade, later));
}

namespace art {

std::shared_ptr<Texture> paintLater(std::string name, int width, int height,
                                    std::function<void(Painter&)> paint, int shrink, When when) {
    auto texture = std::make_shared<Texture>();
    texture->name = std::move(name);
    shrink = std::max(1, shrink);
    texture->width = width;
    texture->height = height;
    auto done = std::make_shared<std::promise<void>>();
    texture->painting = done->get_future().share();
    runInBackground(
        [texture, done, paint = std::move(paint), shrink] {
            Painter p(texture->width * shrink, texture->height * shrink);
            paint(p);
            p.paintInto(*texture, shrink);
            done->set_value();
        },
        when);
    return texture;
}

}  // namespace art
}  // namespace tf::content
