// The sound's last step in the browser, on its audio thread (an AudioWorklet): plays the
// frames the mixer's thread (web_platform.cpp) leaves in a ring in the module's shared memory.
// The ring's header: [0] frames written, [1] frames played from the ring, [2] frames of
// silence played for want of mixed ones, [3] the loudest sample played (as a float); then
// the frames, two samples each. The counts run on past 2^32 and are read as differences.
'use strict';
class JoyburrowMixer extends AudioWorkletProcessor {
  constructor(options) {
    super();
    const o = options.processorOptions;
    this.header = new Int32Array(o.memory.buffer, o.header, 4);
    this.peakSlot = new Float32Array(o.memory.buffer, o.header + 12, 1);
    this.ring = new Float32Array(o.memory.buffer, o.ring, o.capacity * 2);
    this.mask = o.capacity - 1;
    this.peak = 0;
  }

  process(inputs, outputs) {
    const out = outputs[0];
    const left = out[0], right = out[1] || out[0];
    const frames = left.length;
    const written = Atomics.load(this.header, 0), played = Atomics.load(this.header, 1);
    const ready = Math.min(frames, (written - played) >>> 0);
    let peak = this.peak;
    for (let i = 0; i < ready; i++) {
      const at = ((played + i) & this.mask) * 2;
      const l = this.ring[at], r = this.ring[at + 1];
      left[i] = l;
      right[i] = r;
      peak = Math.max(peak, Math.abs(l), Math.abs(r));
    }
    for (let i = ready; i < frames; i++) left[i] = right[i] = 0;
    this.peak = peak;
    this.peakSlot[0] = peak;
    if (ready < frames) Atomics.add(this.header, 2, frames - ready);
    Atomics.store(this.header, 1, (played + ready) | 0);
    Atomics.notify(this.header, 1);  // the mixer's thread fills the room made
    return true;
  }
}
registerProcessor('joyburrow-mixer', JoyburrowMixer);
