#pragma once

#include <exception>

namespace kw::util {

// The current error number of a guarded operation: a three-digit number set before each risky step
// and cleared afterwards, so that an unexpected failure can tell the operator which step failed
// (1xx entries, 2xx results and scoring, 4xx lists, 5xx clubs and boat types, 6xx regatta files,
// 7xx sailor master and pictures, 8xx registration import and kangaroo start). One object is shared
// by the whole program and handed to whoever runs guarded steps; 0 means no step is running.
class ErrorContext {
public:
    // Sets the current number.
    void set(int number) { current_ = number; }
    // Back to 0.
    void reset() { current_ = 0; }
    // The current number, 0 when none is set.
    int current() const { return current_; }

    // Holds a number for the length of one step: sets it on construction; when the step ends
    // normally puts back the number that was current before (0 outside any other step), and when it
    // ends by an exception keeps it, so that the error-number box can show it.
    class Step {
    public:
        Step(ErrorContext& context, int number);
        ~Step();
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;

    private:
        ErrorContext& context_;
        int previous_;
        int exceptionsAtStart_;
    };

private:
    int current_ = 0;
};

} // namespace kw::util
