// Instruments made in code: each is a named recipe and its parameters,
// rendered to one sample. The same recipe gives the same bytes on every run.
//
// Every recipe takes volume (the sample's default, 0-64), gain (its peak,
// 0.9 of full scale) and bits (8 or 16). Times are in seconds, frequencies
// in Hz; unpitched sounds are drawn for C-4.
//
//   kick, tom    start end sweep decay click drive, rate length seed
//   snare        tone tone_decay noise noise_decay highpass lowpass drive, rate length seed
//   hat          decay highpass metal pitch, rate length seed (hats, cymbals)
//   clap         bursts spacing burst_decay decay center q, rate length seed
//   riser        from to q shape, rate length seed
//   bass pad lead pluck chip
//                base wave(saw square pulse triangle sine) width voices detune
//                cutoff cutoff_end sweep resonance bandwidth highpass (Hz at the
//                base note) attack decay sustain
//                loop(1 sustains, 0 plays length) length vibrato(cents)
//                vibrato_rate vibrato_delay drive seed
//                fifth (the voices again a fifth up, at this level: a power
//                chord) lowcut (Hz at the base note, a high-pass after drive)
//                breath breath_decay breath_center (noise at the start)
//                rate (the sample rate at the base note, up to 44100)
//   epiano bell  base ratio index index_end index_decay tine tine_ratio
//                tine_decay attack decay length drive rate
//
// drive (0 to 10, 0 clean) pushes a tone into soft clipping for grit.
//
// The tonal recipes share one engine and differ in their preset values
// (synth.cpp); base is the note the sample is drawn at.
#pragma once

#include <string>
#include <vector>

#include "data/music/s3m_writer.h"

namespace music {

struct RecipeParameter {
    std::string key, value;
};

struct InstrumentRecipe {
    std::string name;    // the sample's name
    std::string recipe;  // one of the recipe names above
    std::vector<RecipeParameter> parameters;
};

// Renders the instrument; false and a message naming the parameter at fault
// for an unknown recipe, an unknown parameter or a value out of range.
bool SynthesizeInstrument(const InstrumentRecipe& instrument, S3mSample& sample, std::string& error);

// The recipe names, for messages.
std::string RecipeNames();

}  // namespace music
