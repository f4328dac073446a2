#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <mutex>
#include <streambuf>
#include <system_error>
#include <thread>

#include "player/script_compiler.h"

namespace velmora::player {

namespace {

// Carries what one thread writes to another in chunks, a few at most waiting.
class ChunkPipe : public std::streambuf {
public:
    ChunkPipe() { startChunk({}); }

    // --- The writing thread.
    // After the last write: the reader's take() then says there is no more.
    void close()
    {
        handOver();
        std::lock_guard lock(mutex_);
        closed_ = true;
        changed_.notify_all();
    }

    // --- The reading thread.
    // The next chunk into bytes (whose storage goes back for reuse); false
    // once the writer has closed and every chunk was taken.
    bool take(std::string& bytes)
    {
        std::unique_lock lock(mutex_);
        if (bytes.capacity() >= ChunkBytes) {
            spare_.push_back(std::move(bytes));
            bytes = std::string();
        }
        changed_.wait(lock, [&] { return !waiting_.empty() || closed_; });
        if (waiting_.empty())
            return false;
        bytes = std::move(waiting_.front());
        waiting_.pop_front();
        changed_.notify_all();
        return true;
    }
    // No more chunks are wanted: the writer's further writes are dropped.
    void abandon()
    {
        std::lock_guard lock(mutex_);
        abandoned_ = true;
        waiting_.clear();
        changed_.notify_all();
    }

protected:
    int_type overflow(int_type c) override
    {
        handOver();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }

private:
    static constexpr std::size_t ChunkBytes = 1 << 16;
    static constexpr std::size_t MostWaiting = 4;

    void startChunk(std::string storage)
    {
        chunk_ = std::move(storage);
        chunk_.resize(ChunkBytes);
        setp(chunk_.data(), chunk_.data() + chunk_.size());
    }
    void handOver()
    {
        const std::size_t used = static_cast<std::size_t>(pptr() - pbase());
        if (used == 0)
            return;
        std::string next;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [&] { return waiting_.size() < MostWaiting || abandoned_; });
            if (!abandoned_) {
                chunk_.resize(used);
                waiting_.push_back(std::move(chunk_));
                changed_.notify_all();
            }
            if (!spare_.empty()) {
                next = std::move(spare_.back());
                spare_.pop_back();
            }
        }
        startChunk(std::move(next));
    }

    std::string chunk_;                 // what the put area writes into
    std::deque<std::string> waiting_;   // written, not yet taken
    std::vector<std::string> spare_;    // taken and done with, for reuse
    std::mutex mutex_;
    std::condition_variable changed_;
    bool closed_ = false, abandoned_ = false;
};

// Feeds bytes to a compiler line by line. Whole lines are compiled where they
// stand in the bytes; only the piece of a line cut by their end is copied.
class LineFeeder {
public:
    explicit LineFeeder(ScriptCompiler& compiler) : compiler_(compiler) {}
    void feed(std::string_view bytes)
    {
        const char* at = bytes.data();
        const char* end = at + bytes.size();
        while (at < end) {
            const char* eol = static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)));
            if (!eol) {
                pending_.append(at, end);
                break;
            }
            if (pending_.empty()) {
                compiler_.addLine(std::string_view(at, static_cast<std::size_t>(eol - at)));
            } else {
                pending_.append(at, eol);
                compiler_.addLine(pending_);
                pending_.clear();
            }
            at = eol + 1;
        }
    }
    // The last line, which has no LF.
    void end()
    {
        if (!pending_.empty())
            compiler_.addLine(pending_);
        pending_.clear();
    }

private:
    ScriptCompiler& compiler_;
    std::string pending_;
};

// Compiles what is written, chunk by chunk, on the writing thread itself.
class CompilingBuffer : public std::streambuf {
public:
    explicit CompilingBuffer(LineFeeder& feeder) : feeder_(feeder)
    {
        chunk_.resize(1 << 16);
        setp(chunk_.data(), chunk_.data() + chunk_.size());
    }
    void flushChunk()
    {
        feeder_.feed(std::string_view(pbase(), static_cast<std::size_t>(pptr() - pbase())));
        setp(chunk_.data(), chunk_.data() + chunk_.size());
    }

protected:
    int_type overflow(int_type c) override
    {
        flushChunk();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }

private:
    LineFeeder& feeder_;
    std::string chunk_;
};

} // namespace

std::shared_ptr<const Program> compileScript(const std::string& bytes)
{
    ScriptCompiler compiler;
    LineFeeder feeder(compiler);
    feeder.feed(bytes);
    feeder.end();
    return compiler.finish();
}

std::shared_ptr<const Program> compileAsWrittenHere(const std::function<void(std::ostream& out)>& write,
                                                    std::size_t lineEstimate)
{
    ScriptCompiler compiler;
    if (lineEstimate)
        compiler.reserveLines(lineEstimate);
    LineFeeder feeder(compiler);
    CompilingBuffer buffer(feeder);
    std::ostream out(&buffer);
    write(out);
    buffer.flushChunk();
    feeder.end();
    return compiler.finish();
}

std::shared_ptr<const Program> compileAsWritten(const std::function<void(std::ostream& out)>& write,
                                                std::size_t lineEstimate)
{
    ChunkPipe pipe;
    std::exception_ptr writeFailure;
    std::thread writer;
    try {
        writer = std::thread([&] {
            std::ostream out(&pipe);
            try {
                write(out);
            } catch (...) {
                writeFailure = std::current_exception();
            }
            pipe.close();
        });
    } catch (const std::system_error&) {
        // No thread to be had (the system's limit): the same work, one after
        // the other.
        return compileAsWrittenHere(write, lineEstimate);
    }

    std::exception_ptr compileFailure;
    std::shared_ptr<const Program> program;
    try {
        ScriptCompiler compiler;
        if (lineEstimate)
            compiler.reserveLines(lineEstimate);
        LineFeeder feeder(compiler);
        std::string bytes;
        while (pipe.take(bytes))
            feeder.feed(bytes);
        feeder.end();
        program = compiler.finish();
    } catch (...) {
        compileFailure = std::current_exception();
        pipe.abandon();
    }
    writer.join();
    if (writeFailure)
        std::rethrow_exception(writeFailure);
    if (compileFailure)
        std::rethrow_exception(compileFailure);
    return program;
}

} // namespace velmora::player
