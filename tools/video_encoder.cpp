#include "tools/video_encoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <atomic>
#include <condition_variable>
#include <deque>
#include <iostream>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/core/hardware.h"

namespace {

// One tick a retrace: 70.086 Hz exactly.
constexpr AVRational kRetraceRate{pc::core::kRetraceHzNumerator, pc::core::kRetraceHzDenominator};
constexpr AVRational kRetraceTime{kRetraceRate.den, kRetraceRate.num};

// H.264 for pixel art, measured with bench/capture_speed.sh: the blocks' edges
// are real edges, so no deblocking smears them; superfast keeps CABAC,
// B-frames and the 8x8 transform (High profile), and at the same CRF gives a
// higher PSNR than medium at well under half its processor time. A fixed
// B-frame pattern and no search for cuts spare the look-ahead a third of the
// work; a cut then costs a few intra blocks.
constexpr const char* kH264Preset = "superfast";
constexpr const char* kH264Params = "no-deblock=1:b-adapt=0:scenecut=0";
constexpr const char* kH264Crf = "18";
constexpr int64_t kAacBitRate = 192'000;
// Pictures waiting for the encoding thread, so that the program runs on.
constexpr size_t kQueuedPictures = 8;
constexpr int kScaleThreads = 4;
// FFV1 version 3 codes slices in parallel, each with its own checksum.
constexpr int kFfv1Slices = 30;

bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

std::string ErrorText(int error) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(error, text, sizeof text);
    return text;
}

// A picture for the encoding thread: its retrace and, unless the screen is
// the same as before, its pixels.
struct Job {
    int64_t pts = 0;
    std::vector<uint8_t> rgb;
    bool end = false;
};

}  // namespace

// The sound is encoded on the program's thread, the pictures on a thread of
// their own; both hand packets to the one container.
struct VideoFile {
    std::string path;
    std::atomic<bool> ok{true};
    bool started = false;  // the header is written
    AVFormatContext* format = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* sound = nullptr;
    AVStream* videoStream = nullptr;
    AVStream* soundStream = nullptr;
    SwsContext* scale = nullptr;
    SwrContext* resample = nullptr;
    AVAudioFifo* waiting = nullptr;  // sound not yet a whole block
    AVFrame* picture = nullptr;      // the screen as last converted
    AVFrame* block = nullptr;
    AVFrame* source = nullptr;       // the screen to scale, 320x200 RGB
    AVPacket* videoPacket = nullptr;
    AVPacket* soundPacket = nullptr;
    int blockFrames = 0;
    int64_t nextRetrace = 0;  // pts of the next picture
    int64_t lastQueued = -1;
    // The container shows each frame until the next one, so a repeated
    // screen need not be coded again (Matroska; MP4 keeps a constant rate).
    bool leaveOutRepeats = false;
    int64_t soundPts = 0;
    std::vector<int16_t> samples;

    std::mutex muxing;
    std::mutex queueing;
    std::condition_variable queueChanged;
    std::deque<Job> jobs;
    std::vector<std::vector<uint8_t>> spare;  // pixel buffers to reuse
    std::thread worker;

    ~VideoFile() {
        StopWorker();
        av_packet_free(&soundPacket);
        av_packet_free(&videoPacket);
        av_frame_free(&block);
        av_frame_free(&source);
        av_frame_free(&picture);
        if (waiting) av_audio_fifo_free(waiting);
        swr_free(&resample);
        sws_freeContext(scale);
        avcodec_free_context(&sound);
        avcodec_free_context(&video);
        if (format && format->pb) avio_closep(&format->pb);
        avformat_free_context(format);
    }

    bool Fail(const std::string& what, int error = 0) {
        if (ok.exchange(false)) std::cerr << "capture: " << path << ": " << what << (error ? ": " + ErrorText(error) : "") << "\n";
        return false;
    }

    // Hands the encoder's packets to the muxer.
    bool Drain(AVCodecContext* codec, AVStream* stream, AVPacket* packet) {
        int error;
        while ((error = avcodec_receive_packet(codec, packet)) == 0) {
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            const std::lock_guard<std::mutex> lock(muxing);
            if ((error = av_interleaved_write_frame(format, packet)) < 0) return Fail("cannot write", error);
        }
        return error == AVERROR(EAGAIN) || error == AVERROR_EOF || Fail("cannot encode", error);
    }

    bool Encode(AVCodecContext* codec, AVStream* stream, AVPacket* packet, AVFrame* frame) {
        const int error = avcodec_send_frame(codec, frame);
        return (error >= 0 || Fail("cannot encode", error)) && Drain(codec, stream, packet);
    }

    bool NewFrame(AVFrame* frame, int format, int width, int height, int samples) {
        av_frame_unref(frame);
        frame->format = format;
        frame->width = width;
        frame->height = height;
        frame->nb_samples = samples;
        if (samples > 0) av_channel_layout_copy(&frame->ch_layout, &sound->ch_layout);
        const int error = av_frame_get_buffer(frame, 0);
        return error >= 0 || Fail("out of memory", error);
    }

    // The only place a screen is scaled: a repeated screen reuses the last.
    bool Convert(const uint8_t* rgb) {
        // The encoder may still hold the last picture; then it gets a new one.
        if (!av_frame_is_writable(picture) && !NewFrame(picture, video->pix_fmt, video->width, video->height, 0))
            return false;
        source->data[0] = const_cast<uint8_t*>(rgb);
        const int error = sws_scale_frame(scale, picture, source);
        return error >= 0 || Fail("cannot scale the screen", error);
    }

    // Hands a picture to the encoding thread; no pixels: the screen as before.
    void Queue(const uint8_t* rgb, bool last = false) {
        if (!rgb && leaveOutRepeats && !last) {
            ++nextRetrace;
            return;
        }
        std::unique_lock<std::mutex> lock(queueing);
        queueChanged.wait(lock, [&] { return jobs.size() < kQueuedPictures; });
        Job job;
        job.pts = lastQueued = nextRetrace++;
        if (rgb) {
            if (!spare.empty()) job.rgb = std::move(spare.back()), spare.pop_back();
            job.rgb.assign(rgb, rgb + 3 * pc::kScreenBytes);
        }
        jobs.push_back(std::move(job));
        queueChanged.notify_all();
    }

    void EncodePictures() {
        for (;;) {
            Job job;
            {
                std::unique_lock<std::mutex> lock(queueing);
                queueChanged.wait(lock, [&] { return !jobs.empty(); });
                job = std::move(jobs.front());
                jobs.pop_front();
                queueChanged.notify_all();
            }
            if (job.end) return;
            if (ok && (job.rgb.empty() || Convert(job.rgb.data()))) {
                picture->pts = job.pts;
                Encode(video, videoStream, videoPacket, picture);
            }
            if (!job.rgb.empty()) {
                const std::lock_guard<std::mutex> lock(queueing);
                spare.push_back(std::move(job.rgb));
            }
        }
    }

    void StopWorker() {
        if (!worker.joinable()) return;
        {
            const std::lock_guard<std::mutex> lock(queueing);
            Job end;
            end.end = true;
            jobs.push_back(std::move(end));
            queueChanged.notify_all();
        }
        worker.join();
    }

    bool SendSound(int frames) {
        if (!NewFrame(block, sound->sample_fmt, 0, 0, frames)) return false;
        samples.resize(static_cast<size_t>(2 * frames));
        void* planes[1] = {samples.data()};
        av_audio_fifo_read(waiting, planes, frames);
        const uint8_t* in[1] = {reinterpret_cast<const uint8_t*>(samples.data())};
        if (swr_convert(resample, block->data, frames, in, frames) != frames) return Fail("cannot convert the sound");
        block->pts = soundPts;
        soundPts += frames;
        return Encode(sound, soundStream, soundPacket, block);
    }
};

const char VideoEncoder::kContainers[] = ".mp4 (H.264 and AAC) or .mkv (FFV1 and FLAC, lossless)";

bool VideoEncoder::Supports(const std::string& path) { return EndsWith(path, ".mp4") || EndsWith(path, ".mkv"); }

VideoEncoder::VideoEncoder() = default;
VideoEncoder::~VideoEncoder() = default;

bool VideoEncoder::Open(const std::string& path, bool native, int sampleRate) {
    av_log_set_level(AV_LOG_ERROR);  // the libraries' chatter; their failures come through ours
    file_ = std::make_unique<VideoFile>();
    VideoFile& f = *file_;
    f.path = path;
    const bool lossless = EndsWith(path, ".mkv");
    f.leaveOutRepeats = lossless;
    int error = avformat_alloc_output_context2(&f.format, nullptr, lossless ? "matroska" : "mp4", path.c_str());
    if (error < 0) return f.Fail("cannot make the container", error);

    const AVCodec* videoCodec = lossless ? avcodec_find_encoder(AV_CODEC_ID_FFV1) : avcodec_find_encoder_by_name("libx264");
    const AVCodec* soundCodec = avcodec_find_encoder(lossless ? AV_CODEC_ID_FLAC : AV_CODEC_ID_AAC);
    if (!videoCodec || !soundCodec) return f.Fail("this FFmpeg has no encoder for it");
    f.video = avcodec_alloc_context3(videoCodec);
    f.sound = avcodec_alloc_context3(soundCodec);
    f.videoPacket = av_packet_alloc();
    f.soundPacket = av_packet_alloc();
    f.picture = av_frame_alloc();
    f.block = av_frame_alloc();
    if (!f.video || !f.sound || !f.videoPacket || !f.soundPacket || !f.picture || !f.block) return f.Fail("out of memory");

    AVCodecContext* v = f.video;
    v->width = native ? pc::kScreenWidth : 5 * pc::kScreenWidth;
    v->height = native ? pc::kScreenHeight : 6 * pc::kScreenHeight;
    // 320x200 on a 4:3 screen: each pixel 5 wide for 6 high.
    v->sample_aspect_ratio = native ? AVRational{5, 6} : AVRational{1, 1};
    v->time_base = kRetraceTime;
    v->framerate = kRetraceRate;
    v->thread_count = 0;  // every core
    if (lossless) {
        v->pix_fmt = AV_PIX_FMT_0RGB32;
        v->level = 3;
        v->slices = kFfv1Slices;
        v->thread_type = FF_THREAD_SLICE;
    } else {
        v->pix_fmt = AV_PIX_FMT_YUV420P;
        v->colorspace = AVCOL_SPC_BT709;
        v->color_primaries = AVCOL_PRI_BT709;
        v->color_trc = AVCOL_TRC_BT709;
        v->color_range = AVCOL_RANGE_MPEG;
        av_opt_set(v->priv_data, "preset", kH264Preset, 0);
        av_opt_set(v->priv_data, "profile", "high", 0);
        av_opt_set(v->priv_data, "crf", kH264Crf, 0);
        av_opt_set(v->priv_data, "x264-params", kH264Params, 0);
    }
    AVCodecContext* s = f.sound;
    s->sample_rate = sampleRate;
    s->time_base = AVRational{1, sampleRate};
    av_channel_layout_default(&s->ch_layout, 2);
    s->sample_fmt = lossless ? AV_SAMPLE_FMT_S16 : AV_SAMPLE_FMT_FLTP;
    if (!lossless) s->bit_rate = kAacBitRate;
    if (f.format->oformat->flags & AVFMT_GLOBALHEADER) {
        v->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        s->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    }
    if ((error = avcodec_open2(v, videoCodec, nullptr)) < 0) return f.Fail("cannot start the video encoder", error);
    if ((error = avcodec_open2(s, soundCodec, nullptr)) < 0) return f.Fail("cannot start the sound encoder", error);
    f.blockFrames = s->frame_size > 0 ? s->frame_size : 4096;

    f.videoStream = avformat_new_stream(f.format, nullptr);
    f.soundStream = avformat_new_stream(f.format, nullptr);
    if (!f.videoStream || !f.soundStream) return f.Fail("out of memory");
    avcodec_parameters_from_context(f.videoStream->codecpar, v);
    avcodec_parameters_from_context(f.soundStream->codecpar, s);
    f.videoStream->time_base = v->time_base;
    f.videoStream->avg_frame_rate = kRetraceRate;
    f.videoStream->r_frame_rate = kRetraceRate;
    f.videoStream->sample_aspect_ratio = v->sample_aspect_ratio;
    f.soundStream->time_base = s->time_base;

    // Scaling in slices on a few threads keeps pace with the encoder.
    f.source = av_frame_alloc();
    f.scale = sws_alloc_context();
    if (!f.source || !f.scale) return f.Fail("out of memory");
    f.source->format = AV_PIX_FMT_RGB24;
    f.source->width = pc::kScreenWidth;
    f.source->height = pc::kScreenHeight;
    f.source->linesize[0] = 3 * pc::kScreenWidth;
    av_opt_set_int(f.scale, "srcw", pc::kScreenWidth, 0);
    av_opt_set_int(f.scale, "srch", pc::kScreenHeight, 0);
    av_opt_set_int(f.scale, "src_format", AV_PIX_FMT_RGB24, 0);
    av_opt_set_int(f.scale, "dstw", v->width, 0);
    av_opt_set_int(f.scale, "dsth", v->height, 0);
    av_opt_set_int(f.scale, "dst_format", v->pix_fmt, 0);
    av_opt_set_int(f.scale, "sws_flags", SWS_POINT, 0);
    av_opt_set_int(f.scale, "threads", kScaleThreads, 0);
    if ((error = sws_init_context(f.scale, nullptr, nullptr)) < 0) return f.Fail("cannot scale to the video's size", error);
    if (!lossless) {
        const int* bt709 = sws_getCoefficients(SWS_CS_ITU709);
        sws_setColorspaceDetails(f.scale, bt709, 1, bt709, 0, 0, 1 << 16, 1 << 16);
    }
    error = swr_alloc_set_opts2(&f.resample, &s->ch_layout, s->sample_fmt, sampleRate, &s->ch_layout,
                                AV_SAMPLE_FMT_S16, sampleRate, 0, nullptr);
    if (error < 0 || (error = swr_init(f.resample)) < 0) return f.Fail("cannot convert the sound", error);
    f.waiting = av_audio_fifo_alloc(AV_SAMPLE_FMT_S16, 2, f.blockFrames);
    if (!f.waiting) return f.Fail("out of memory");

    if ((error = avio_open(&f.format->pb, path.c_str(), AVIO_FLAG_WRITE)) < 0) return f.Fail("cannot write", error);
    AVDictionary* options = nullptr;
    if (!lossless) av_dict_set(&options, "movflags", "+faststart", 0);
    error = avformat_write_header(f.format, &options);
    av_dict_free(&options);
    if (error < 0) return f.Fail("cannot write", error);
    f.started = true;

    // Until the first frame the screen is black.
    if (!f.NewFrame(f.picture, v->pix_fmt, v->width, v->height, 0)) return false;
    const std::vector<uint8_t> black(3 * pc::kScreenBytes, 0);
    if (!f.Convert(black.data())) return false;
    f.worker = std::thread([&f] { f.EncodePictures(); });
    return true;
}

void VideoEncoder::TakePicture(const Picture& picture) {
    VideoFile& f = *file_;
    // Retraces that showed no frame (text mode) keep the screen before them.
    while (f.nextRetrace < picture.number) f.Queue(nullptr);
    f.Queue(picture.repeat ? nullptr : picture.rgb);
    if (!f.ok) StopCapture();
}

void VideoEncoder::TakeSound(const int16_t* samples, int frames) {
    VideoFile& f = *file_;
    void* planes[1] = {const_cast<int16_t*>(samples)};
    if (av_audio_fifo_write(f.waiting, planes, frames) < frames) f.Fail("out of memory");
    while (f.ok && av_audio_fifo_size(f.waiting) >= f.blockFrames) f.SendSound(f.blockFrames);
    if (!f.ok) StopCapture();
}

bool VideoEncoder::Finish(const pc::headless::Result& result) {
    VideoFile& f = *file_;
    if (!f.started) return false;
    // The picture lasts as long as the sound: to the end of the run.
    const auto end = static_cast<int64_t>(result.seconds * 1e9);
    while (f.ok && pc::core::RetraceStart(f.nextRetrace) + pc::core::kRetraceLengthNs <= end) f.Queue(nullptr);
    if (f.lastQueued < f.nextRetrace - 1) {
        --f.nextRetrace;
        f.Queue(nullptr, true);  // where the last screen ends
    }
    f.StopWorker();
    if (f.ok && av_audio_fifo_size(f.waiting) > 0) f.SendSound(av_audio_fifo_size(f.waiting));
    if (f.ok) f.Encode(f.video, f.videoStream, f.videoPacket, nullptr);
    if (f.ok) f.Encode(f.sound, f.soundStream, f.soundPacket, nullptr);
    const int error = av_write_trailer(f.format);
    if (error < 0) f.Fail("cannot write", error);
    if (f.format->pb && (avio_closep(&f.format->pb) < 0)) f.Fail("cannot write");
    return f.ok;
}
