# SPDX-License-Identifier: MIT
# Produces the reference texts of grouped_criteria_test.cpp.
# Run: Rscript tests/engine/grouped_criteria_reference.R   (R is needed only to regenerate them)
#
# The number texts and the raw sample's rules are those of criteria_reference.R, whose functions
# are taken from it without running its cases. A value series is rep() of its values; an
# interval series is rep() of its midpoints for the moments, with its own rules for the
# quantiles, the mode and both criteria, written out here from the textbook formulas.
here <- dirname(sub("^--file=", "", grep("^--file=", commandArgs(FALSE), value = TRUE)))
for (e in parse(file.path(here, "criteria_reference.R"))) {
  if (is.call(e) && identical(e[[1]], as.name("<-")) && is.call(e[[3]]) &&
      identical(e[[3]][[1]], as.name("function"))) eval(e)
}
# The fixed format keeps at most 6 significant digits, so every digit shown is the value's own:
# with n beyond 500 the quantiles of χ² and n·pj reach past 10^4, where this starts to matter.
# Rounded once, to the fewer of d decimals and 6 significant digits, then filled with zeros; a
# value of more than 6 whole digits in the general format.
f <- function(v, d) {
  lead <- ifelse(v == 0, 0, floor(log10(abs(v))) + 1)
  keep <- pmax(0, pmin(d, 6 - lead))
  s <- mapply(function(x, k) sprintf(paste0("%.", k, "f"), x), v, keep)
  s <- paste0(s, ifelse(keep == 0 & d > 0, ".", ""), strrep("0", d - keep))
  s <- gsub(".", ",", s, fixed = TRUE)
  ifelse(lead > 6, g(v), s)
}

# The boundaries of the equal-interval histogram with the program's rounding: the binary value
# to the nearest three decimals, an exact half away from zero (2,5625 gives 2,563, where R's
# round() takes the even digit).
round3 <- function(v) {
  digits <- sprintf("%.60f", abs(v))  # the exact decimal expansion of the double
  beyond <- substring(digits, regexpr(".", digits, fixed = TRUE) + 4)
  if (grepl("^50*$", beyond)) return(sign(v) * (floor(abs(v) * 1000) + 1) / 1000)
  as.numeric(sprintf("%.3f", v))
}
bounds <- function(x, k, nominal = FALSE) {
  x <- sort(x); h <- (max(x) - min(x)) / k
  if (nominal) return(c(x[1] + (0:(k - 1)) * h, x[length(x)]))
  b <- numeric(k + 1); b[1] <- x[1]
  if (k >= 2) b[2] <- x[1] + h
  if (k >= 3) for (j in 3:k) b[j] <- round3(b[j - 1] + h)
  b[k + 1] <- x[length(x)]
  b
}

# The p-quantile of an interval series: the first interval whose accumulated frequency reaches
# n·p, and linear interpolation within it.
interval_quantile <- function(a, b, nn, p) {
  n <- sum(nn); t <- n * p; cum <- cumsum(nn); j <- which(cum >= t)[1]
  before <- if (j == 1) 0 else cum[j - 1]
  a[j] + (b[j] - a[j]) * (t - before) / nn[j]
}

# The moments by the weighted formulas, which rep() of the midpoints gives as well wherever the
# expanded sample fits in memory.
grouped_characteristics <- function(a, b, nn, alpha) {
  mid <- (a + b) / 2; n <- sum(nn); m <- sum(nn * mid) / n
  s <- sqrt(sum(nn * (mid - m)^2) / (n - 1))
  h <- b - a
  equal <- all(abs(h - h[1]) <= 1e-12 * max(abs(c(a, b))))
  # Unequal widths: the densities ni/hi.
  fig <- if (equal) nn else nn / h
  j <- which.max(fig); f0 <- c(0, fig, 0)
  rise <- f0[j + 1] - f0[j]; fall <- f0[j + 1] - f0[j + 2]
  mode <- a[j] + h[j] * rise / (rise + fall)
  m2 <- sum(nn * (mid - m)^2) / n; m3 <- sum(nn * (mid - m)^3) / n
  m4 <- sum(nn * (mid - m)^4) / n
  t <- qt(1 - alpha / 2, n - 1); q <- qchisq(c(alpha / 2, 1 - alpha / 2), n - 1)
  vi <- (n - 1) * s^2 / rev(q)
  se <- s / sqrt(n)
  me <- ends(c(a[j], b[j]))
  one <- sum(nn > 0) == 1
  first <- a[1]; last <- b[length(b)]
  c(format(n, scientific = FALSE), scale(first), scale(last), scale(last - first), scale(m), scale(s),
    sapply(c(0.5, 0.25, 0.75), function(p) scale(interval_quantile(a, b, nn, p))),
    paste0(j, ": [", me[1], "; ", me[2], "]"), scale(mode),
    g(m2), g(m3), g(m4),
    if (one) "не определена: все значения равны" else g(m3 / m2^1.5),
    if (one) "не определён: все значения равны" else g(m4 / m2^2 - 3),
    if (first >= 0) g(s / m * 100)
    else "не определён: коэффициент вариации имеет смысл для положительных значений",
    scale(se),
    g(alpha, 15), g(1 - alpha, 15), f(t, 4), interval(m - t * se, m + t * se),
    interval(q[1], q[2], function(v) f(v, 3)), interval(vi[1], vi[2]),
    interval(sqrt(vi[1]), sqrt(vi[2])))
}

law_cdf <- function(law, m, s) switch(law,
  normal = function(q) pnorm(q, m, s),
  uniform = function(q) punif(q, m - sqrt(3) * s, m + sqrt(3) * s),
  exponential = function(q) pexp(q, 1 / m))

# Pearson's criterion on the given intervals: joined from the left until n·p reaches 5, a last
# group below 5 joining the one before it, the outer intervals reaching to the edges of the
# support; each group's term is chisq.test's squared residual.
grouped_pearson <- function(a, b, nn, law, alpha) {
  x <- rep((a + b) / 2, nn); n <- length(x); cdf <- law_cdf(law, mean(x), sd(x))
  k <- length(nn); r <- switch(law, normal = 2, uniform = 2, exponential = 1)
  edge <- function(j) if (j <= 0) 0 else if (j >= k) 1 else cdf(b[j])
  groups <- list(); first <- 1
  for (j in 1:k) {
    if (n * (edge(j) - edge(first - 1)) >= 5) {
      groups[[length(groups) + 1]] <- c(first, j); first <- j + 1
    }
  }
  if (first <= k) {
    if (length(groups) == 0) groups[[1]] <- c(1, k)
    else groups[[length(groups)]][2] <- k
  }
  o <- sapply(groups, function(gr) sum(nn[gr[1]:gr[2]]))
  p <- sapply(groups, function(gr) edge(gr[2]) - edge(gr[1] - 1))
  test <- suppressWarnings(chisq.test(o, p = p))
  terms <- as.numeric(test$residuals)^2
  df <- length(groups) - 1 - r
  rows <- sapply(seq_along(groups), function(i) {
    gr <- groups[[i]]
    name <- if (gr[1] == gr[2]) as.character(gr[1]) else paste0(gr[1], "–", gr[2])
    cells <- c(name, f(o[i], 0), f(p[i], 4), f(n * p[i], 2))
    if (df >= 1) cells <- c(cells, g(terms[i]))
    paste(cells, collapse = " | ")
  })
  if (df < 1) return(rows)
  chi2 <- as.numeric(test$statistic)
  c(rows, g(chi2), as.character(df), f(qchisq(1 - alpha, df), 4),
    g(pchisq(chi2, df, lower.tail = FALSE), 4))
}

# Kolmogorov's D at the interval ends a1, b1, …, bk, F* the accumulated relative frequency.
grouped_kolmogorov <- function(a, b, nn, law) {
  x <- rep((a + b) / 2, nn); n <- length(x); cdf <- law_cdf(law, mean(x), sd(x))
  at <- c(a[1], b); fstar <- c(0, cumsum(nn)) / n
  gaps <- abs(fstar - cdf(at)); j <- which.max(gaps)
  l <- gaps[j] * sqrt(n)
  c(f(gaps[j], 4), scale(at[j]), f(l, 4), g(tail_k(l), 4))
}

series <- list(
  heights = list(a = seq(150, 180, 5), b = seq(155, 185, 5), n = c(4, 9, 21, 30, 20, 11, 5)),
  weights = list(a = c(0.10, 0.15, 0.20, 0.25, 0.30), b = c(0.15, 0.20, 0.25, 0.30, 0.35),
                 n = c(3, 12, 25, 8, 2)),
  unequal = list(a = c(0, 10, 20, 40), b = c(10, 20, 40, 80), n = c(10, 25, 30, 15)),
  boundary = list(a = c(0, 2, 4, 6), b = c(2, 4, 6, 8), n = c(5, 0, 5, 10)),
  single = list(a = c(10, 20, 30), b = c(20, 30, 40), n = c(0, 7, 0)),
  large = list(a = 0:5, b = 1:6, n = c(1200, 2500, 3100, 2000, 900, 300)),
  negative = list(a = c(-3, -1, 1), b = c(-1, 1, 3), n = c(6, 14, 8))
)
for (name in names(series)) {
  s <- series[[name]]
  show(paste("characteristics", name), grouped_characteristics(s$a, s$b, s$n, 0.05))
}
show("characteristics heights 0.01", grouped_characteristics(series$heights$a,
     series$heights$b, series$heights$n, 0.01))
# 10^8 heights: the confidence intervals of the variance and of S still show their width.
show("characteristics millions", grouped_characteristics(series$heights$a,
     series$heights$b, series$heights$n * 1e6, 0.05))
for (name in c("heights", "unequal", "large", "negative")) {
  s <- series[[name]]
  for (law in c("normal", "uniform", "exponential")) {
    if (law == "exponential" && name == "negative") next
    show(paste("pearson", name, law), grouped_pearson(s$a, s$b, s$n, law, 0.05))
    show(paste("kolmogorov", name, law), grouped_kolmogorov(s$a, s$b, s$n, law))
  }
}

# Kolmogorov's criterion of a value series by ks.test on rep() of the values, and the value at
# which D is reached: the first of both sides of every jump of F*.
value_kolmogorov <- function(x, law) {
  figures <- kolmogorov(x, law)
  cdf <- law_cdf(law, mean(x), sd(x)); u <- sort(unique(x)); after <- ecdf(x)(u)
  before <- c(0, after[-length(after)])
  gaps <- pmax(abs(after - cdf(u)), abs(before - cdf(u)))
  c(figures[1], scale(u[which.max(gaps)]), figures[2:3])
}

# Value series: rep() of the values, by the raw sample's rules; k by the course's rule for n.
dice <- rep(1:6, c(1650, 1720, 1580, 1690, 1710, 1650))  # n = 10 000: k = 16
show("characteristics dice", characteristics(dice, 16, 0.05))
for (law in c("normal", "uniform", "exponential")) {
  show(paste("pearson dice", law), pearson(dice, 16, law, 0.05))
  show(paste("kolmogorov dice", law), value_kolmogorov(dice, law))
}
