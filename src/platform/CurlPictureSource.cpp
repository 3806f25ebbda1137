/*
 * Fetch queues a job with its promise, and one worker thread takes the jobs in order and downloads
 * them one at a time. The mutex guards the queue and the stop flag but is free while a download
 * runs. The destructor raises that flag, which ends both the worker's wait and, through curl's
 * progress callback, a transfer under way.
 */
#include "platform/CurlPictureSource.h"

#include "engine/Device.h"
#include "engine/Log.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <functional>
#include <memory>
#include <mutex>
#include <utility>

namespace platform {
namespace {

constexpr long kMaxRedirects = 5;
constexpr const char* kWebProtocols = "http,https";

void InitialiseCurlOnce() {
  // Global set-up has to be finished before any handle is made, so the constructor calls this
  // before it starts the worker.
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// What one download shares with its two callbacks, which reach it through curl's untyped context
// pointer.
struct Transfer {
  std::string bytes;
  std::size_t maxBytes = 0;
  bool tooLarge = false;
  std::function<bool()> stopping;  // true once the transfer must be abandoned
};

// Returning less than was given makes curl end the transfer with a write error.
std::size_t Append(char* data, std::size_t size, std::size_t count, void* context) {
  auto& transfer = *static_cast<Transfer*>(context);
  const std::size_t length = size * count;
  // Checked before appending, so the buffer never exceeds the cap. An answer of exactly maxBytes
  // is accepted.
  if (transfer.bytes.size() + length > transfer.maxBytes) {
    transfer.tooLarge = true;
    return 0;
  }
  transfer.bytes.append(data, length);
  return length;
}

// A non-zero answer aborts the transfer: the source is being destroyed.
int Progress(void* context, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const auto& transfer = *static_cast<Transfer*>(context);
  return transfer.stopping() ? 1 : 0;
}

struct CurlDeleter {
  void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};

}  // namespace

CurlPictureSource::CurlPictureSource() : CurlPictureSource(Limits{}) {}

CurlPictureSource::CurlPictureSource(Limits limits) : limits_(limits) {
  InitialiseCurlOnce();
  worker_ = std::thread([this] { Work(); });
}

CurlPictureSource::~CurlPictureSource() {
  {
    // Setting the flag under the lock keeps the worker from missing it between its check and its
    // sleep. The lock is released before the join because the worker needs it to finish.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  worker_.join();
}

std::future<engine::PictureDownload> CurlPictureSource::Fetch(std::string address) {
  // A refused address gets a future that is ready at once and never reaches the queue.
  if (!engine::IsWebAddress(address)) {
    return engine::ReadyDownload({{}, "only http and https addresses are fetched"});
  }
  std::promise<engine::PictureDownload> answer;
  std::future<engine::PictureDownload> future = answer.get_future();
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(Job{std::move(address), std::move(answer)});
  }
  wake_.notify_one();
  return future;
}

void CurlPictureSource::Work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (stopping_) {
      // Every waiting job gets an answer, since a promise destroyed without one would make its
      // future throw.
      for (Job& job : queue_) {
        job.answer.set_value({{}, "the download was abandoned"});
      }
      queue_.clear();
      return;
    }
    Job job = std::move(queue_.front());
    queue_.pop_front();
    // Download must run unlocked: its progress callback calls Stopping, which takes this same
    // mutex on this same thread. It also lets Fetch add jobs in the meantime.
    lock.unlock();
    job.answer.set_value(Download(job.address));
    lock.lock();
  }
}

bool CurlPictureSource::Stopping() const {
  std::lock_guard lock(mutex_);
  return stopping_;
}

engine::PictureDownload CurlPictureSource::Download(const std::string& address) const {
  const std::unique_ptr<CURL, CurlDeleter> handle(curl_easy_init());
  if (handle == nullptr) {
    return {{}, "the download could not be set up"};
  }
  Transfer transfer;
  transfer.maxBytes = limits_.maxBytes;
  transfer.stopping = [this] { return Stopping(); };
  CURL* curl = handle.get();
  curl_easy_setopt(curl, CURLOPT_URL, address.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, kWebProtocols);
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, kWebProtocols);
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
  // Turns HTTP statuses of 400 and above into errors, so an error page is not taken for a picture.
  curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
  // Keeps curl from using signals for its time-outs, which do not suit a program with several
  // threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(limits_.timeout.count()));
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS,
                   static_cast<long>(limits_.connectTimeout.count()));
  // Stops early when the server announces too large a size; Append catches those that announce
  // none.
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits_.maxBytes));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Append);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
  // Curl calls the progress function only when this is switched off.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
  const CURLcode result = curl_easy_perform(curl);
  // Tested before the general case, because a transfer stopped by Append is reported by curl
  // merely as a write error.
  if (transfer.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
    return {{}, fmt::format("the picture is larger than {} bytes", limits_.maxBytes)};
  }
  if (result != CURLE_OK) {
    return {{}, curl_easy_strerror(result)};
  }
  return {std::move(transfer.bytes), {}};
}

}  // namespace platform
